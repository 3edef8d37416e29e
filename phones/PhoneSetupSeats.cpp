/*
 * Keeps the setup screen's player rows and the phones' seats in step, frame by frame. Update first
 * drops or renames seats whose rows changed, then carries out what the phones asked for, and last
 * publishes the table they see. The rows list links each player who joined by phone to a row, by
 * name, and has to change together with the room's seats.
 */
#include "phones/PhoneSetupSeats.h"

#include "match/GameData.h"
#include "match/Player.h"
#include "match/SavedMatch.h"
#include "phones/Phones.h"
#include "platform/core/Bounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "services/Lang.h"
#include "setup/GameSettings.h"

#include <algorithm>
#include <optional>

std::vector<std::string> PhoneSetupSeats::RowNames()
{
    std::vector<std::string> names;
    for (GameObject* row : GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG))
        if (Player* player = row->GetComponent<Player>()) names.push_back(player->playerName);
    return names;
}

void PhoneSetupSeats::Update()
{
    Phones* phones = Phones::Of();
    if (!phones || !phones->isOpen()) {
        // Once the phones are closed no seat stands behind these links; the rows on screen are
        // left as they are.
        rows.clear();
        return;
    }
    ForgetLostRows(*phones);
    TakeActions(*phones);
    // Comes last so that the table already has the rows the actions just added.
    Seat(*phones);
}

void PhoneSetupSeats::Seat(Phones& phones)
{
    // The turn and task fields keep their defaults, with active and taskFor at -1, so no phone is
    // offered a throw or a task.
    PhoneRoom::Table table;
    table.joining = true;
    table.players = RowNames();
    table.saved = SavedPlayers();
    table.waitLine = Lang::Phrase("PhoneWaitForMatch");
    phones.SetTable(table);
}

const std::vector<std::string>& PhoneSetupSeats::SavedPlayers()
{
    // Read once each time Continue comes on: the file is not read again every frame.
    GameSettings* screen = settings.get();
    const bool canContinue =
        screen && screen->continueButton && screen->continueButton->interactable;
    // Acts only when Continue changes. If the load fails the list stays empty, with no new try
    // until the button has gone off and on again. A join switches Continue off, so the table
    // published in that same frame offers no saved seats.
    if (canContinue != savedRead) {
        savedRead = canContinue;
        savedNames.clear();
        if (canContinue)
            if (std::optional<GameData> record = SavedMatch::LoadForContinue())
                savedNames = record->playerName;
    }
    return savedNames;
}

// Null for a player without a link, such as one who took a saved match's seat: that produces no
// Join action and so no row.
GameObject* PhoneSetupSeats::RowOf(const std::string& player) const
{
    for (const PhoneRow& r : rows)
        if (r.player == player) return r.row.get();
    return nullptr;
}

void PhoneSetupSeats::ForgetLostRows(Phones& phones)
{
    // A row switched off waits for Undo: its phone stays, and acts once the row is back.
    std::erase_if(rows, [&](PhoneRow& r) {
        GameObject* row = r.row.get();
        Player* player = row ? row->GetComponent<Player>() : nullptr;
        if (!player) {
            phones.seats().Forget(r.player);
            return true;
        }
        // Both sides change together; if only the room did, a later photo under the new name would
        // find no row.
        if (player->playerName != r.player) {
            phones.seats().Rename(r.player, player->playerName);
            r.player = player->playerName;
        }
        return false;
    });
}

void PhoneSetupSeats::TakeActions(Phones& phones)
{
    GameSettings* screen = settings.get();
    // Taken by non-const reference because a photo's bytes are moved out below.
    for (PhoneRoom::Action& action : phones.TakeActions()) {
        switch (action.kind) {
        case PhoneRoom::Action::Kind::Join: {
            GameObject* content = screen ? screen->scrollPanelContent.get() : nullptr;
            GameObject* row =
                content ? Instantiate(screen->playerSettingsTemplate, &content->transform())
                        : nullptr;
            Player* player = row ? row->GetComponent<Player>() : nullptr;
            if (!player) {
                // The room gave the seat when the phone joined. Without a row it would hold the
                // name for nobody, so it is given up and the phone's connection closed.
                phones.seats().Forget(action.player);
                break;
            }
            if (auto* name = row->GetComponentInChildren<InputField>())
                name->SetText(action.player);
            // Must equal the name stored in the link, or the next frame's ForgetLostRows would
            // take the difference for a rename.
            player->playerName = action.player;
            player->SetColor(action.colour);
            rows.push_back({action.player, row});
            // As after a row added by hand: the saved match's button off, the add button on
            // while there is room.
            if (screen->continueButton) screen->continueButton->interactable = false;
            // RowNames is read again here, so the row just added should count towards the limit.
            if (screen->addButton)
                screen->addButton->interactable = RowNames().size() < Bounds::MAX_PLAYERS;
            break;
        }
        case PhoneRoom::Action::Kind::Photo: {
            GameObject* row = RowOf(action.player);
            Player* player = row ? row->GetComponent<Player>() : nullptr;
            if (!player) break;
            player->SetPhotoFromPng(std::move(action.png));
            // The row's picture holds its own sprite reference, so it is pointed at the new photo
            // once the player has it.
            if (Transform* picture = row->transform().Find(GameSettings::ROW_PHOTO_CHILD))
                if (auto* image = picture->gameObject().GetComponent<Image>())
                    image->sprite = player->photo;
            Log::Info("Phones: " + Log::ForTerminal(action.player) + "'s selfie is on their row");
            break;
        }
        case PhoneRoom::Action::Kind::Swipe:
        case PhoneRoom::Action::Kind::Done:
        case PhoneRoom::Action::Kind::StartClock:
            Log::Info("Phones: ignored a turn's action on the setup screen");
            break;
        }
    }
}

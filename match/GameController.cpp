#include "match/GameController.h"

#include "board_view/CameraController.h"
#include "match/Dice.h"
#include "match/Field.h"
#include "match/GhostField.h"
#include "match/MatchRecord.h"
#include "match/Player.h"
#include "match/Podium.h"
#include "match/Ranking.h"
#include "match/SavedMatch.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/system/Animator.h"
#include "platform/system/File.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ComposedText.h"
#include "services/Lang.h"
#include "services/LoadGame.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"
#include "services/Popup.h"
#include "services/SoundEffects.h"
#include "services/TranslatedText.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {
// Decoding gives the texture the picture's own size.

Field* FieldNumbered(int n)
{
    GameObject* obj = GameObject::Find(Field::NameOf(n));
    return obj ? obj->GetComponent<Field>() : nullptr;
}
} // namespace

// ---------------------------------------------------------------- creation and start-up

void GameController::Awake()
{
    if (instance && instance.get() != this)
        Object::Destroy(&gameObject());
    else
        instance = this;
    if (GameObject* board = GameObject::FindWithTag(RANKING_TAG))
        ranking = board->GetComponent<Ranking>();
}

void GameController::OnDestroy()
{
    if (instance.get() == this) instance.Reset();
    // The next screen may read the saved match: it finds the last turn's.
    Overseer::FlushSaves();
}

void GameController::Start()
{
    fieldsCount = CountFields();
    SpawnPlayers();
    if (!gameData) {
        // Nothing to play: back to the setup screen rather than an empty board.
        LoadGame::Customize();
        return;
    }
    // Each field with tokens once: a field shared by n tokens costs n moves, not n squared.
    std::set<int> occupied;
    for (const Ref<Player>& p : players)
        if (p && p->field) occupied.insert(p->field->number);
    for (int number : occupied)
        ArrangePlayersOnField(number);
    // A record in which everyone is home can't be played on (no saved match ends that way);
    // show how it ended instead of handing a finished player the die.
    bool anyoneLeft = std::any_of(players.begin(), players.end(),
                                  [](const Ref<Player>& p) { return p && !p->finished; });
    if (!anyoneLeft) {
        Log::Warning("Every player of the match has finished; the match is over");
        if (Button* button = diceButton.get()) button->interactable = false;
        FinishGame();
        return;
    }

    if (Button* button = diceButton.get())
        diceButtonText = button->gameObject().GetComponentInChildren<Text>();
    if (Text* label = diceButtonText.get())
        ComposedText::On(label->gameObject()).compose = [] {
            GameController* c = GameController::instance.get();
            return c ? c->DiceText() : std::string();
        };
    ShowTurnText();
    EnableDiceButton();
    ++turnNumber;
    const bool fresh = gameData && std::all_of(gameData->fieldNR.begin(), gameData->fieldNR.end(),
                                               [](int n) { return n == 0; });
    starter = fresh ? activePlayer : 0;
    cam = CameraController::Main();
    if (cam) cam->isEnabled = true;
    if (Popup* hint = popupMessage.get()) hint->gameObject().SetActive(false);
    ShowCoachLine();
}

int GameController::CountFields() const
{
    int count = 0;
    std::vector<Field*> fields;
    for (GameObject* obj : GameObject::AllInHierarchyOrder()) {
        if (!obj->activeInHierarchy()) continue;
        fields.clear();
        obj->GetComponents(fields);
        for (Field* f : fields)
            if (f->enabled()) ++count;
    }
    return count;
}

void GameController::SpawnPlayers()
{
    if (auto handed = MatchRecord::Take()) gameData = std::move(handed);
    GameObject* startObject = GameObject::FindWithTag(Field::START_FIELD_TAG);
    Field* startField = startObject ? startObject->GetComponent<Field>() : nullptr;
    if (!gameData) {
        Log::Info(NO_GAME_DATA);
        return;
    }
    const GameData& record = *gameData;
    players.assign(record.playerName.size(), nullptr);

    for (size_t i = 0; i < players.size(); ++i) {
        Vector3 at = startField ? startField->transform().position() : Vector3{};
        Quaternion turn = startField ? startField->transform().rotation() : Quaternion{};
        GameObject* token = Instantiate(playerTemplate, at, turn);
        Player* player = token ? token->GetComponent<Player>() : nullptr;
        if (!player) {
            Log::Error("The token template has no Player");
            continue;
        }
        players[i] = player;
        player->playerName = record.playerName[i];
        token->SetName(record.playerName[i]);
        player->SetColor({record.red[i], record.green[i], record.blue[i], record.alpha[i]});

        // Picture: from here on the token holds its bytes, and the record none.
        player->SetPhotoFromPng(std::exchange(gameData->photo[i], std::nullopt));
        if (i < record.turnsToMiss.size()) player->turnsToMiss = record.turnsToMiss[i];
        player->ShowPhoto();

        // Place
        int n = record.fieldNR[i];
        Field* target = nullptr;
        if (n >= fieldsCount) {
            player->finished = true;
            ++playersFinished;
            winnerId = record.winnerId;
            player->Hide();
            GhostField* ghost = token->AddComponent<GhostField>();
            ghost->number = n;
            player->field = ghost;
            if (!player->field) Log::Info(FIELD_NULL);
            continue;
        }
        if (n == 0) {
            target = startField;
        } else {
            target = FieldNumbered(n);
            if (!target) {
                Log::Warning("The board has no " + Field::NameOf(n) + " for " +
                             record.playerName[i] + "; the token starts on the start field");
                target = startField;
            }
        }
        if (!target) continue;
        player->field = target;
        token->transform().SetParent(&target->transform(), true);
        player->Spawn(*target);
    }

    activePlayer = record.activePlayer;
    // Every throw moves a token or passes the turn: a record still at its start has none.
    someoneThrew = activePlayer != 0 || std::any_of(record.fieldNR.begin(), record.fieldNR.end(),
                                                    [](int n) { return n != 0; });
    // A record in which the active player has finished (or everyone has) can't come from a
    // match in play; carry on with someone who can still throw.
    if (Player* active = ActivePlayer(); active && active->finished) {
        bool anyoneLeft = std::any_of(players.begin(), players.end(),
                                      [](const Ref<Player>& p) { return p && !p->finished; });
        if (anyoneLeft) {
            do
                activePlayer = (activePlayer + 1) % static_cast<int>(players.size());
            while (!players[activePlayer] || players[activePlayer]->finished);
        }
    }
    PlaceHouseTasks();
    SaveMatch();
}

// ---------------------------------------------------------------- the group's own tasks

void GameController::PlaceHouseTasks()
{
    GameData& record = *gameData;
    if (record.houseTaskField.empty() && !record.houseTaskText.empty()) DrawHouseTaskFields();
    for (size_t i = 0; i < record.houseTaskField.size() && i < record.houseTaskText.size(); ++i) {
        if (Field* field = FieldNumbered(record.houseTaskField[i])) {
            field->houseTask = record.houseTaskText[i];
            field->SetText();
        }
    }
}

void GameController::DrawHouseTaskFields()
{
    // The board's plain task fields, the finish left out: those that send a token on keep
    // their message, and number fields have none.
    std::vector<int> tasks;
    for (int n = 1; n < fieldsCount - 1; ++n) {
        Field* field = FieldNumbered(n);
        if (field && field->kind == FieldKind::Task) tasks.push_back(n);
    }
    GameData& record = *gameData;
    RandomSource& draw = Engine::Get().random();
    draw.Shuffle(tasks);
    draw.Shuffle(record.houseTaskText);
    const size_t placed = std::min(tasks.size(), record.houseTaskText.size());
    record.houseTaskText.resize(placed);
    record.houseTaskField.assign(tasks.begin(), tasks.begin() + static_cast<long>(placed));
}

// ---------------------------------------------------------------- layout

std::vector<GameController::Placement> GameController::Layout(int count, int maxInRow)
{
    std::vector<Placement> out;
    if (count <= 0) return out;
    maxInRow = std::max(1, maxInRow);
    const float side = Field::size;
    int rows = count / maxInRow + (count % maxInRow ? 1 : 0);
    float rowHeight = side / static_cast<float>(rows);
    float perRow = static_cast<float>(count) / static_cast<float>(rows);
    float divisor = perRow > static_cast<float>(rows) ? perRow : static_cast<float>(rows);
    Vector3 tokenScale{Player::scale.x * 10 / divisor, Player::scale.y * 10 / divisor, 1};

    int left = count;
    for (int row = 0; row < rows; ++row) {
        int rowsLeft = rows - row;
        int k = left / rowsLeft + (left % rowsLeft ? 1 : 0);
        float y = side / 2 - rowHeight / 2 - static_cast<float>(row) * rowHeight;
        float columnWidth = side / static_cast<float>(k);
        for (int j = 0; j < k; ++j) {
            float x = columnWidth / 2 - side / 2 + static_cast<float>(j) * columnWidth;
            out.push_back({{x, y, 0}, tokenScale});
        }
        left -= k;
    }
    return out;
}

void GameController::ArrangePlayersOnField(int fieldNumber)
{
    std::vector<Player*> resting;
    for (const Ref<Player>& ref : players) {
        Player* p = ref.get();
        if (p && p->field && p->field->number == fieldNumber && p->transform().parent())
            resting.push_back(p);
    }
    std::vector<Placement> places = Layout(static_cast<int>(resting.size()), maxPlayersInRow);
    for (size_t i = 0; i < resting.size(); ++i)
        resting[i]->ArrangeTo(places[i].position, places[i].scale, *this);
}

// ---------------------------------------------------------------- turns

Player* GameController::ActivePlayer() const
{
    if (activePlayer < 0 || activePlayer >= static_cast<int>(players.size())) return nullptr;
    return players[activePlayer].get();
}

void GameController::SetDiceText(const std::string& text)
{
    Player* active = ActivePlayer();
    Color c = active ? active->GetColor() : Color::white();
    if (Text* label = diceButtonText.get()) {
        label->color = Color::InkOn(c);
        label->text = text;
    }
    if (Button* button = diceButton.get())
        if (Image* image = button->gameObject().GetComponentInChildren<Image>()) image->color = c;
}

void GameController::ShowTurnText()
{
    shownThrow = 0;
    SetDiceText(DiceText());
}

std::string GameController::DiceText() const
{
    if (shownThrow > 0) return Lang::Phrase("YouThrew", {{"count", shownThrow}});
    Player* active = ActivePlayer();
    return active ? Lang::Phrase("Throws", {{"name", active->playerName}}) : std::string();
}

void GameController::EnableDiceButton()
{
    if (Button* button = diceButton.get()) button->interactable = true;
    if (Animator* animator = buttonAnimator.get()) animator->SetBool(PULSE, true);
}

void GameController::Roll()
{
    if (Animator* animator = buttonAnimator.get()) animator->SetBool(PULSE, false);
    // From the press on, a drag is a swipe for the die, never a pan.
    if (CameraController* camera = cam.get()) camera->isEnabled = false;
    ShowHint(SWIPE_HINT_KEY);
    StartTask(RollDice());
}

void GameController::ShowCoachLine()
{
    // Only before the match's first throw, and never beside the swipe hint.
    const bool hintShown = popupMessage && popupMessage->gameObject().activeSelf();
    if (GameObject* line = coachLine.get()) line->SetActive(!someoneThrew && !hintShown);
}

void GameController::DieThrown()
{
    someoneThrew = true;
    if (GameObject* line = coachLine.get()) line->SetActive(false);
    if (Popup* hint = popupMessage.get()) hint->gameObject().SetActive(false);
}

void GameController::ThrowTooShort()
{
    ShowHint(SWIPE_HARDER_KEY);
    StartTask(HintBackWhileTheDieWaits());
}

void GameController::ShowHint(const char* key)
{
    Popup* hint = popupMessage.get();
    if (!hint) return;
    // One hint at a time: the hint says what the coach line did.
    if (GameObject* line = coachLine.get()) line->SetActive(false);
    // Switching it off stops the run under way; switching it on starts a fresh one.
    hint->gameObject().SetActive(false);
    if (auto* phrase = hint->gameObject().GetComponentInChildren<TranslatedText>(true))
        phrase->phraseName = key;
    hint->gameObject().SetActive(true);
}

FrameTask GameController::HintBackWhileTheDieWaits()
{
    co_await WaitWhile([this] { return popupMessage && popupMessage->gameObject().activeSelf(); });
    if (dice && dice->isReady() && popupMessage) ShowHint(SWIPE_HINT_KEY);
}

FrameTask GameController::RollDice()
{
    // The die may still be gliding back from the last throw.
    co_await WaitWhile([this] { return dice && dice->isMoving(); });
    if (CameraController* camera = cam.get()) {
        camera->isEnabled = false;
        StartTask(camera->SetMaxSize(CAMERA_ZOOM_SPEED));
    }
    if (Dice* die = dice.get()) die->SetEnabled(true);
}

void GameController::MoveActivePlayer(int fields)
{
    shownThrow = fields;
    if (Text* label = diceButtonText.get()) label->text = DiceText();
    if (Player* active = ActivePlayer()) StartTask(active->MoveForward(fields));
}

void GameController::NextPlayer()
{
    PassTurn({});
}

void GameController::PassTurn(const std::string& news)
{
    int count = static_cast<int>(players.size());
    if (count == 0) return;
    // Bounded: a record where everyone has finished must not hang the game. Twice round, so
    // that when everyone still playing rests, each misses one turn and then someone throws.
    std::string told = news;
    for (int tries = 0; tries < 2 * count; ++tries) {
        activePlayer = activePlayer >= count - 1 ? 0 : activePlayer + 1;
        Player* p = players[activePlayer].get();
        if (!p || p->finished) continue;
        if (p->turnsToMiss > 0) {
            --p->turnsToMiss;
            told += (told.empty() ? "" : "\n") + Lang::Phrase(RESTS_KEY, {{"name", p->playerName}});
            continue;
        }
        break;
    }
    if (!told.empty())
        if (Overseer* overseer = Overseer::instance.get())
            overseer->ShowPopup(told, FINISHED_POPUP_SECONDS);
    EnableDiceButton();
    ShowTurnText();
    ShowCoachLine();
    ++turnNumber;
    SaveMatch();
    if (CameraController* camera = cam.get()) camera->isEnabled = true;
}

void GameController::SwapPlaces(Player& lander, Player& leader)
{
    StartTask(SwapWalks(&lander, &leader));
}

FrameTask GameController::SwapWalks(Ref<Player> lander, Ref<Player> leader)
{
    if (!lander || !leader || !lander->field || !leader->field) co_return;
    const int from = lander->field->number, to = leader->field->number;
    // The lander goes up to the lead, then the leader walks back to the swap field; each walk
    // refreshes the ranking when it ends.
    co_await lander->SwapTo(to);
    if (leader) co_await leader->SwapTo(from);
    NextPlayer();
}

void GameController::SaveMatch()
{
    if (!gameData) return;
    SavedMatch::SaveForContinue(players, activePlayer, winnerId, gameData->gameMode,
                                [self = Ref<GameController>(this)](const std::string& failure) {
                                    if (GameController* controller = self.get())
                                        controller->SaveDone(failure);
                                });
}

void GameController::SaveDone(const std::string& failure)
{
    // Said once per cause; the next turn tries again, and a save that works clears it.
    if (!failure.empty() && failure != saveFailureShown)
        if (Overseer* overseer = Overseer::instance.get())
            overseer->ShowPopup(Lang::Phrase(failure), SAVE_FAILED_POPUP_SECONDS);
    saveFailureShown = failure;
}

// ---------------------------------------------------------------- the end

void GameController::GameOver(Player& winner)
{
    int mode = gameData ? gameData->gameMode : 0;
    if (mode == 0 || mode == 1) SoundEffects::Play(SoundEffects::Sound::Fanfare);
    switch (mode) {
    case 0:
        winnerId = activePlayer;
        FinishGame();
        return;
    case 1: {
        if (playersFinished == 0) winnerId = activePlayer;
        winner.finished = true;
        GhostField* ghost = winner.gameObject().AddComponent<GhostField>();
        winner.field = ghost;
        ghost->number = fieldsCount + static_cast<int>(players.size()) - playersFinished;
        winner.Hide();
        if (Ranking* board = ranking.get()) board->Refresh();
        ++playersFinished;
        if (playersFinished < static_cast<int>(players.size())) {
            PassTurn(Lang::Phrase("FinishedOnPosition",
                                  {{"name", winner.playerName}, {"place", playersFinished}}));
        } else {
            FinishGame();
        }
        return;
    }
    default:
        Log::Info("Game mode nr " + std::to_string(mode) + " not handled!");
    }
}

void GameController::FinishGame()
{
    Overseer::FlushSaves(); // a save still on its way would bring the finished match back
    // A copy that found the folder taken never saved: the file there is the other copy's match.
    if (!Overseer::saveDirectory.empty() && !Application::isDataReadOnly() &&
        File::Exists(Overseer::saveDirectory)) {
        std::string why;
        if (!File::Delete(Overseer::saveDirectory, &why))
            Log::Error("The finished match can't be removed: " + why);
    }
    if (Ranking* board = ranking.get()) board->gameObject().SetActive(true);
    Overseer* overseer = Overseer::instance.get();
    if (!overseer) return;
    overseer->GameOverAnimation();
    // Asked once the players have left the podium, never over the end of the match.
    overseer->AskToRateAfterThisScene();
    Player* winner = winnerId >= 0 && winnerId < static_cast<int>(players.size())
                         ? players[winnerId].get()
                         : nullptr;
    if (!winner) return;
    std::string name = winner->playerName;
    auto wins = [name] { return Lang::Phrase("Wins", {{"name", name}}); };
    std::string line = wins();
    // The match is over: Back goes to the menu, as the menu button does.
    overseer->backAction = [] { LoadGame::Menu(); };
    if (Podium* podium = Podium::InScene()) {
        std::vector<Player*> order;
        if (Ranking* board = ranking.get()) order = board->Order();
        podium->Show(
            line, order,
            [] {
                if (GameController* c = instance.get()) c->PlayAgain();
            },
            [] { LoadGame::Menu(); });
        // The winner's line follows a language switch, as every other text does.
        if (Text* title = podium->title.get()) ComposedText::On(title->gameObject()).compose = wins;
        return;
    }
    overseer->ShowMessage(
        line, winner->playerName, winner->GetColor(), winner->photo, [] { LoadGame::Menu(); },
        Lang::Phrase("BackToMenu"));
    if (MessagePanel* panel = overseer->messagePanel.get())
        panel->KeepComposed(wins, [] { return Lang::Phrase("BackToMenu"); });
}

void GameController::PlayAgain()
{
    if (!gameData) return;
    GameData next = *gameData;
    for (size_t i = 0; i < players.size() && i < next.photo.size(); ++i)
        if (Player* p = players[i].get())
            if (const std::vector<uint8_t>* png = p->PhotoPng()) next.photo[i] = *png;
    std::fill(next.fieldNR.begin(), next.fieldNR.end(), 0);
    std::fill(next.turnsToMiss.begin(), next.turnsToMiss.end(), 0);
    const int count = next.playerCount();
    next.activePlayer = count > 0 ? (starter + 1) % count : 0;
    next.winnerId = 0;
    next.map = SceneManager::GetActiveScene().name;
    MatchRecord::Leave(std::move(next));
    LoadGame::LoadScene(SceneManager::GetActiveScene().name, true);
}

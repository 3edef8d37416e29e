/*
 * Builds the in-match menu as a switched-off backdrop among the dialogs, while the component that
 * drives it sits on a separate host. That split lets Update go on reading the pad's Start button
 * while the panel is hidden. Build finds the settings and phones panels by name, so they must
 * already be under the same dialogs parent. Opening and closing only switch the panel on and off,
 * and isOpen reads that state back, so no separate flag can fall out of step.
 */
#include "scenes/MatchMenu.h"

#include "match/Podium.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogStack.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/DialogStyle.h"
#include "scenes/HowToPlayCard.h"
#include "scenes/PhonesPanel.h"
#include "scenes/SceneControls.h"
#include "scenes/SettingsDialog.h"
#include "services/LoadGame.h"
#include "services/Overseer.h"
#include "services/SettingsPanel.h"
#include "services/TranslatedText.h"

#include <functional>

namespace {
constexpr Vector2 CARD{800, 676};
constexpr float FIRST_ROW = 180; // below the card's top edge; the title sits above it
constexpr Vector2 BUTTON_SIZE{680, 104};
constexpr float ROW = 128;

// Rows count from 0 at the top: row 3 is placed at -180 - 128 * 3 = -564 from the card's top edge.
Button* Row(Transform& card, const char* name, int row, const char* phrase, Color colour,
            std::function<void()> press)
{
    Button* button = UiBuilder::CreateButton(
        &card, name,
        UiPlacement::At({0.5f, 1}, {0, -FIRST_ROW - ROW * static_cast<float>(row)}, BUTTON_SIZE),
        phrase, colour, 46);
    // A long translation shrinks down to size 30 to stay on the button. The phrase key goes to
    // TranslatedText as well.
    if (Text* label = button->GetComponentInChildren<Text>()) {
        label->resizeTextForBestFit = true;
        label->resizeTextMinSize = 30;
        label->resizeTextMaxSize = 46;
        label->gameObject().AddComponent<TranslatedText>(phrase);
    }
    button->onClick.AddPersistentListener(std::move(press));
    return button;
}
} // namespace

MatchMenu* MatchMenu::Build(Transform& dialogs, Transform* topBar, GameObject& host,
                            const GameContext& context)
{
    Image* backdrop =
        UiBuilder::CreateImage(&dialogs, NAME, UiPlacement::Stretch(), DialogStyle::BACKDROP);
    auto* menu = host.AddComponent<MatchMenu>();
    menu->context = context;
    menu->panel = &backdrop->gameObject();
    // Without a settings dialog the reference stays null, and the Settings row does nothing when
    // pressed.
    if (Transform* found = dialogs.Find(SettingsDialog::NAME))
        menu->settings = found->gameObject().GetComponent<SettingsPanel>();
    // Where the board has a phones panel: a row that opens it, over the menu.
    Transform* phonesFound = dialogs.Find(PhonesPanel::PANEL);
    Ref<PhonesPanel> phones =
        phonesFound ? phonesFound->gameObject().GetComponent<PhonesPanel>() : nullptr;
    // The extra row makes the card 128 taller, 804 in place of 676, so the last row keeps the same
    // distance from the bottom edge.
    const Vector2 size{CARD.x, CARD.y + (phones ? ROW : 0)};
    Image* card =
        UiBuilder::CreatePanel(&backdrop->transform(), "Card",
                               UiPlacement::At({0.5f, 0.5f}, {0, 0}, size), DialogStyle::CARD);
    card->gameObject().AddComponent<FitInParent>()->reservedTop = SceneControls::BAND;
    Transform& inside = card->transform();
    Text* title = UiBuilder::CreateText(&inside, "Title",
                                        UiPlacement::At({0.5f, 1}, {0, -72}, {size.x - 120, 80}),
                                        "MenuTitle", 56, DialogStyle::INK);
    title->fontStyle = FontStyle::Bold;
    title->gameObject().AddComponent<TranslatedText>("MenuTitle");

    // The listeners hold a Ref and test it on each press, because the buttons and the component
    // belong to different objects and one can outlive the other.
    Ref<MatchMenu> self = menu;
    Button* resume = Row(inside, RESUME, 0, "MenuResume", DialogStyle::YES, [self] {
        if (MatchMenu* m = self.get()) m->Close();
    });
    Row(inside, SETTINGS, 1, "MenuSettings", DialogStyle::MUSIC, [self] {
        // Over the menu: closing the settings comes back to it.
        if (MatchMenu* m = self.get())
            if (SettingsPanel* panel = m->settings.get()) panel->Open();
    });
    Row(inside, HOW_TO_PLAY, 2, "HowToPlay", DialogStyle::OK, [] { HowToPlayCard::Open(); });
    if (phones)
        Row(inside, PHONES, 3, "PhoneJoinButton", DialogStyle::MUSIC, [phones] {
            if (PhonesPanel* panel = phones.get()) panel->OpenJoining();
        });
    // Leave is the last row: it moves from 3 to 4 when the phones row has taken 3.
    Row(inside, LEAVE, phones ? 4 : 3, "MenuLeave", DialogStyle::NO, [] { LoadGame::Menu(); });

    auto* dialog = backdrop->gameObject().AddComponent<Dialog>();
    dialog->backButton = resume;
    dialog->first = resume;
    backdrop->gameObject().SetActive(false);

    if (topBar) {
        // The button has to be added before the lookup below, which finds it by name. With no top
        // bar, menuButton stays null and Update skips it.
        SceneControls::AddMenuButton(*topBar, [self] {
            if (MatchMenu* m = self.get()) m->Open();
        });
        if (Transform* button = topBar->Find(BUTTON))
            menu->menuButton = button->gameObject().GetComponent<Button>();
    }
    return menu;
}

void MatchMenu::Start()
{
    // This replaces any backAction the overseer held before.
    if (Overseer* overseer = context.overseer)
        overseer->backAction = [self = Ref<MatchMenu>(this)] {
            if (MatchMenu* m = self.get()) m->Open();
        };
}

void MatchMenu::Update()
{
    // A match that is over has nothing to resume or keep: the podium's own buttons lead on.
    const Podium* podium = Podium::InScene();
    const bool over = podium && podium->isShown();
    // Equal values mean the button is in the wrong state: interactable true while the match is
    // over, or false while it runs. It is written only then.
    if (Button* button = menuButton.get(); button && button->interactable == over)
        button->interactable = !over;
    if (!Input::GetPadButtonDown(PadButton::Start)) return;
    // Closing comes before the test on the podium, so a menu that is already open can still be
    // closed with Start once the match is over.
    if (isOpen()) {
        Close();
        return;
    }
    // Over a task's message too, as Back opens it; never over another dialog's question.
    Dialog* top = DialogStack::Top();
    if (!over && (!top || top->onBack == Dialog::OnBack::Stay)) Open();
}

void MatchMenu::Open()
{
    if (GameObject* shown = panel.get()) shown->SetActive(true);
}

void MatchMenu::Close()
{
    if (GameObject* shown = panel.get()) shown->SetActive(false);
}

bool MatchMenu::isOpen() const
{
    // A panel that is gone counts as closed, as does one under a switched-off parent.
    GameObject* shown = panel.get();
    return shown && shown->activeInHierarchy();
}

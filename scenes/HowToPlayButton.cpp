/*
 * Puts a "?" on the top bar that opens the how-to-play card and stands out until it has been
 * pressed once. Build makes the button and its badge, Start picks the look from the saved option,
 * and Opened quiets it and stores that option.
 */
#include "scenes/HowToPlayButton.h"

#include "platform/core/GameObject.h"
#include "platform/render/ShapeSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/DialogStyle.h"
#include "scenes/HowToPlayCard.h"
#include "scenes/SceneControls.h"
#include "services/Overseer.h"

namespace {
constexpr Color CALLING = DialogStyle::POPUP; // bright orange on the warm setup screen
constexpr Color QUIET = DialogStyle::OK;
constexpr Color BADGE_COLOUR = DialogStyle::NO;
} // namespace

HowToPlayButton* HowToPlayButton::Build(Transform& topBar, const GameContext& context)
{
    // The bar's button gets an empty action because the component that handles the press doesn't
    // exist yet; the button is found again by its name and the real listener is added below.
    SceneControls::AddMenuButton(
        topBar, [] {}, NAME, "?");
    Transform* made = topBar.Find(NAME);
    auto* component = made->gameObject().AddComponent<HowToPlayButton>();
    component->context = context;
    component->button = made->gameObject().GetComponent<Button>();
    component->button->onClick.AddPersistentListener([target = Ref<HowToPlayButton>(component)] {
        if (HowToPlayButton* b = target.get()) b->Opened();
    });
    // A still mark, not a pulse: a waiting setup screen draws nothing new.
    Image* badge = UiBuilder::CreateImage(made, BADGE, UiPlacement::At({1, 1}, {-6, -6}, {30, 30}),
                                          BADGE_COLOUR);
    badge->sprite = ShapeSprites::Circle();
    badge->raycastTarget = false;
    component->badge = &badge->gameObject();
    return component;
}

// Without an overseer, or with the option never stored, the button calls. Until this has run,
// calling() is false whatever the option says.
void HowToPlayButton::Start()
{
    isCalling = !(context.overseer && context.overseer->Option(SEEN_OPTION, false));
    if (GameObject* mark = badge.get()) mark->SetActive(isCalling);
    if (Button* b = button.get())
        if (Image* face = b->GetComponent<Image>()) face->color = isCalling ? CALLING : QUIET;
}

void HowToPlayButton::Opened()
{
    HowToPlayCard::Open();
    // Later presses only open the card; the look and the options are changed once.
    if (!isCalling) return;
    isCalling = false;
    if (GameObject* mark = badge.get()) mark->SetActive(false);
    if (Button* b = button.get())
        if (Image* face = b->GetComponent<Image>()) face->color = QUIET;
    if (Overseer* overseer = context.overseer) {
        // The option is changed before the options are written, so the write includes it. With no
        // overseer the button is quiet only for as long as it exists.
        overseer->ChangeOption(SEEN_OPTION, true);
        overseer->WriteOptions();
    }
}

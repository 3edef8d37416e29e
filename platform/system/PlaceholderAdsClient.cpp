/*
 * Imitates an advertising service with a timer and a card built from the game's own UI.
 * OnInitialize notes the time and isInitialized compares it with the clock. ShowAdvert builds the
 * canvas and keeps references to it and its button, through which isShowing and closeButton
 * answer.
 */
#include "platform/system/PlaceholderAdsClient.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"

namespace {
constexpr Color BACKDROP{0.06f, 0.05f, 0.1f, 0.96f};
constexpr Color CARD{0.98f, 0.95f, 0.86f, 1};
constexpr Color CLOSE{0.35f, 0.33f, 0.42f, 1};
} // namespace

void PlaceholderAdsClient::OnInitialize()
{
    startedAt = Time::time();
}

bool PlaceholderAdsClient::isInitialized() const
{
    // startedAt is 0 until Initialize, so the first test is needed, or the client would count as
    // ready once the engine had run a second. Initialized at 12.0, it is ready from 13.0.
    return initializeCalled() && Time::time() - startedAt >= READY_SECONDS;
}

bool PlaceholderAdsClient::isShowing() const
{
    return static_cast<bool>(card);
}

Button* PlaceholderAdsClient::closeButton() const
{
    return close.get();
}

void PlaceholderAdsClient::ShowAdvert()
{
    Canvas* canvas = UiBuilder::CreateCanvas("Advertisement", CARD_SORTING_ORDER);
    GameObject& root = canvas->gameObject();
    Object::DontDestroyOnLoad(&root);
    Transform* parent = &root.transform();

    // The backdrop takes every press, so nothing of the game below reacts while the card shows.
    UiBuilder::CreateImage(parent, "Backdrop", UiPlacement::Stretch(), BACKDROP);
    Image* panel = UiBuilder::CreatePanel(parent, "Card",
                                          UiPlacement::At({0.5f, 0.5f}, {0, 0}, {1100, 620}), CARD);
    UiBuilder::CreateText(&panel->transform(), "Title", UiPlacement::Stretch(), CARD_TEXT, 96,
                          UiBuilder::TEXT_DARK);
    Button* button =
        UiBuilder::CreateButton(parent, "Close", UiPlacement::At({1, 1}, {-80, -80}, {110, 110}),
                                "\xC3\x97", CLOSE, 72); // ×
    // The listener holds a Ref, not a bare pointer, and checks it before destroying the card.
    Ref<GameObject> shown = &root;
    button->onClick.AddListener([shown] {
        if (GameObject* go = shown.get()) Object::Destroy(go);
    });
    auto* dialog = root.AddComponent<Dialog>();
    dialog->backButton = button;
    dialog->first = button;
    // Closing does not reset these two; the queries rely on a Ref reading empty once its object is
    // gone.
    card = &root;
    close = button;
    Log::Info("Advertisement shown (placeholder)");
}

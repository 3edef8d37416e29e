/*
 * Builds the dialogs as object trees and wires their parts into the components that run them: a
 * MessagePanel gets its texts, buttons and images, a TaskClock its dots, button and sounds, and a
 * Dialog its answer to Back and its first focus. Build makes the common root and hangs two
 * question panels, the player message and the popup under it, each switched off once complete. The
 * task clock is made in the middle of the player message, because the upright layout that follows
 * finds the clock's objects by name. Names are therefore part of the contract here, not just
 * labels.
 */
#include "scenes/DialogSet.h"

#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/render/ShapeSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/ChimeSound.h"
#include "scenes/DialogStyle.h"
#include "scenes/SceneControls.h"
#include "services/MessagePanel.h"
#include "services/Popup.h"
#include "services/TaskClock.h"
#include "services/TranslatedText.h"

#include <cmath>

namespace {
// A full-screen panel object: its own image is the backdrop that also catches stray presses.
MessagePanel* PanelObject(Transform& dialogs, const char* name, Color backdrop)
{
    Image* background = UiBuilder::CreateImage(&dialogs, name, UiPlacement::Stretch(), backdrop);
    return background->gameObject().AddComponent<MessagePanel>();
}

// The phrase serves twice, as the first caption and as the translation key. The translation goes
// on child 0, so this relies on CreateButton making the label the button's first child.
Button* TranslatedButton(Transform& parent, const char* name, const UiPlacement& at,
                         const char* phrase, Color color)
{
    Button* button = UiBuilder::CreateButton(&parent, name, at, phrase, color, 48);
    Transform* label = button->transform().GetChild(0);
    label->gameObject().AddComponent<TranslatedText>(phrase);
    return button;
}

// Long messages shrink to fit, down to half the given size: 60 may go to 30, 54 to 27. Words too
// long for a line are broken.
Text* MessageText(Transform& parent, const UiPlacement& at, int fontSize)
{
    Text* text = UiBuilder::CreateText(&parent, "Message", at, "", fontSize, DialogStyle::INK);
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = fontSize / 2;
    text->resizeTextMaxSize = fontSize;
    text->breakLongWords = true;
    return text;
}
} // namespace

MessagePanel* DialogSet::BuildQuestion(Transform& dialogs, const char* name)
{
    MessagePanel* panel = PanelObject(dialogs, name, DialogStyle::BACKDROP);
    Transform& root = panel->transform();
    Image* card = UiBuilder::CreatePanel(
        &root, "Card", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {1040, 560}), DialogStyle::CARD);
    // Keeps the card clear of the band at the top where the shared controls sit.
    card->gameObject().AddComponent<FitInParent>()->reservedTop = SceneControls::BAND;
    Transform& inside = card->transform();
    // Anchored to the upper 60% of the card, less a margin: of 1040 x 560 that leaves 920 x 246
    // for the text, above the buttons.
    panel->message = MessageText(inside, {{0, 0.4f}, {1, 1}, {0, 0}, {-120, -90}}, 60);
    // The two buttons are 360 wide with centres 420 apart, which leaves a gap of 60 between them.
    panel->acceptButton =
        TranslatedButton(inside, "Yes", UiPlacement::At({0.5f, 0}, {-210, 120}, {360, 120}), "Yes",
                         DialogStyle::WARNING);
    panel->declineButton = TranslatedButton(
        inside, "No", UiPlacement::At({0.5f, 0}, {210, 120}, {360, 120}), "No", DialogStyle::SAFE);
    // Back and the first focus are its safe answer: Enter meant for the board must never
    // confirm a question by chance.
    auto* dialog = panel->gameObject().AddComponent<Dialog>();
    dialog->onBack = Dialog::OnBack::AnswerSafely;
    dialog->backButton = panel->declineButton;
    dialog->first = panel->declineButton;
    panel->gameObject().SetActive(false);
    return panel;
}

MessagePanel* DialogSet::BuildPlayerMessage(Transform& dialogs)
{
    Color backdrop = DialogStyle::PLAYER_DEFAULT;
    // Far denser than the backdrop of a question (0.55): only about 6% of the scene shows through
    // the player's colour.
    backdrop.a = 0.941f;
    MessagePanel* panel = PanelObject(dialogs, "MessagePanel", backdrop);
    // Everything on the card, so that a short window shrinks the card as a whole; a narrow one
    // stands it upright, the photo above the text.
    Image* card = UiBuilder::CreatePanel(&panel->transform(), "Card",
                                         UiPlacement::At({0.5f, 0.5f}, {0, 0}, {1240, 700}),
                                         DialogStyle::CARD);
    auto* fit = card->gameObject().AddComponent<FitInParent>();
    fit->reservedTop = SceneControls::BAND;
    // The second shape of the card. A child keeps its wide placement unless it is given a tall one
    // below, so anything new on the card needs its own line there.
    fit->AllowTall({900, 1500});
    Transform& root = card->transform();

    // The photo's frame: a soft ring that stays, the picture itself in the child "Image".
    Image* ring = UiBuilder::CreateImage(&root, "PhotoRing",
                                         UiPlacement::At({0.5f, 0.5f}, {-380, 70}, {372, 372}),
                                         {0.16f, 0.12f, 0.28f, 0.12f});
    ring->sprite = ShapeSprites::Circle();
    ring->raycastTarget = false;
    Image* photo = UiBuilder::CreateImage(&root, MessagePanel::IMAGE_CHILD,
                                          UiPlacement::At({0.5f, 0.5f}, {-380, 70}, {340, 340}),
                                          Color::white());
    // Transparent at first: a white image with no picture yet would show as a plain square on the
    // ring.
    photo->color.a = 0;
    photo->preserveAspect = true;
    photo->raycastTarget = false;
    panel->playerImage = photo;
    // Stands in the same place as the photo, for a player's initial. It is smaller than the photo
    // (300 against 340), and both leave the edge of the 372 ring visible.
    Image* disc = UiBuilder::CreateImage(&root, "InitialDisc",
                                         UiPlacement::At({0.5f, 0.5f}, {-380, 70}, {300, 300}),
                                         Color::white());
    disc->sprite = ShapeSprites::Circle();
    disc->raycastTarget = false;
    Text* letter = UiBuilder::CreateText(&disc->transform(), "Initial", UiPlacement::Stretch(), "",
                                         170, DialogStyle::INK);
    letter->fontStyle = FontStyle::Bold;
    disc->gameObject().SetActive(false);
    panel->initialDisc = disc;
    panel->initialLetter = letter;

    Text* name = UiBuilder::CreateText(&root, "PlayerName",
                                       UiPlacement::At({0.5f, 0.5f}, {180, 240}, {720, 110}), "",
                                       76, DialogStyle::INK);
    name->fontStyle = FontStyle::Bold;
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 36;
    name->resizeTextMaxSize = 76;
    panel->playerName = name;
    panel->message = MessageText(root, UiPlacement::At({0.5f, 0.5f}, {180, 30}, {720, 290}), 54);
    // No phrase here: the caller captions the button ("Done", "Let's go!", "Back to the menu").
    panel->acceptButton = UiBuilder::CreateButton(
        &root, "Accept", UiPlacement::At({0.5f, 0.5f}, {0, -250}, {480, 124}), "OK",
        DialogStyle::OK, 52);
    // Must come before the upright placements, which look up "Clock", "StartClock" and "TimeUp"
    // among the card's children.
    BuildTaskClock(*panel, root, dialogs);
    // Upright: the photo (and the clock around it) at the top, the name, the text, and the
    // clock's button beside the accept button at the bottom.
    constexpr Vector2 PHOTO{0, 420}, FROM_WIDE{PHOTO.x + 380, PHOTO.y - 70};
    // The result of Find is used at once, so each name must match a child that is already on the
    // card.
    const auto tall = [&](const char* child, Vector2 position, Vector2 size) {
        fit->PlaceWhenTall(*RectTransform::Of(root.Find(child)->gameObject()), position, size);
    };
    tall("PhotoRing", PHOTO, {372, 372});
    tall(MessagePanel::IMAGE_CHILD, PHOTO, {340, 340});
    tall("InitialDisc", PHOTO, {300, 300});
    // The face is stretched over the card and its dots are laid out around the wide photo centre,
    // so the whole face is shifted by the distance the photo moves: from {-380, 70} to {0, 420} is
    // {380, 350}. Size {0, 0} keeps it stretched.
    tall("Clock", FROM_WIDE, {0, 0});
    tall("PlayerName", {0, 150}, {820, 110});
    tall("Message", {0, -230}, {820, 620});
    // The start button and the time-up text share one place. It spans -380 to -80, and the accept
    // button -50 to 390, so the two stand side by side.
    tall("StartClock", {-230, -640}, {300, 110});
    tall("TimeUp", {-230, -640}, {300, 110});
    tall("Accept", {170, -640}, {440, 124});
    // A task needs its own button: Back asks to leave above it.
    auto* dialog = panel->gameObject().AddComponent<Dialog>();
    dialog->onBack = Dialog::OnBack::Stay;
    dialog->first = panel->acceptButton;
    panel->gameObject().SetActive(false);
    return panel;
}

TaskClock* DialogSet::BuildTaskClock(MessagePanel& panel, Transform& card, Transform& dialogs)
{
    // Repeats the position given to the photo in BuildPlayerMessage; move both together or the
    // clock no longer circles the photo.
    constexpr Vector2 CENTRE{-380, 70}; // the photo's
    constexpr int DOTS = 40;
    // The dots reach from 193 to 215 units from the centre, just outside the ring's edge at 186.
    // Forty of them on this circle stand about 32 apart, which leaves gaps of about 10.
    constexpr float RADIUS = 204, DOT = 22;
    auto* clock = panel.gameObject().AddComponent<TaskClock>();
    RectTransform* face = UiBuilder::CreateRect(&card, "Clock", UiPlacement::Stretch());
    for (int i = 0; i < DOTS; ++i) {
        // Sine for x and cosine for y start the circle at the top: dot 0 lies at {-380, 274}, dot
        // 10 at the right, {-176, 70}. The clock's list keeps this order, so neighbours in it are
        // neighbours on the circle.
        const float angle = 6.2831853f * static_cast<float>(i) / DOTS; // clockwise from the top
        Vector2 at{CENTRE.x + RADIUS * std::sin(angle), CENTRE.y + RADIUS * std::cos(angle)};
        Image* dot = UiBuilder::CreateImage(&face->transform(), "Dot",
                                            UiPlacement::At({0.5f, 0.5f}, at, {DOT, DOT}),
                                            DialogStyle::CLOCK);
        dot->sprite = ShapeSprites::Circle();
        dot->raycastTarget = false;
        clock->dots.emplace_back(dot);
    }
    // The badge sits at the foot of the circle, 88 to 212 units below the centre, so it overlaps
    // the lowest dots and the photo's lower edge.
    Image* badge = UiBuilder::CreateImage(
        &face->transform(), "Seconds",
        UiPlacement::At({0.5f, 0.5f}, {CENTRE.x, CENTRE.y - 150}, {124, 124}), DialogStyle::CLOCK);
    badge->sprite = ShapeSprites::Circle();
    badge->raycastTarget = false;
    clock->secondsText = UiBuilder::CreateText(&badge->transform(), "Text", UiPlacement::Stretch(),
                                               "", 60, Color::white());
    clock->secondsText->fontStyle = FontStyle::Bold;
    // Dots and badge are children of the face, so the clock can switch them together through this
    // one object.
    clock->face = &face->gameObject();
    clock->dotOn = DialogStyle::CLOCK;
    // The ink colour at 12% opacity, so that a dot that is off stays faintly visible on the card.
    clock->dotOff = {DialogStyle::INK.r, DialogStyle::INK.g, DialogStyle::INK.b, 0.12f};

    // Left of the accept button in the wide layout: this ends at -290 and the accept button starts
    // at -240.
    const UiPlacement beside = UiPlacement::At({0.5f, 0.5f}, {-440, -250}, {300, 110});
    clock->startButton =
        TranslatedButton(card, "StartClock", beside, TaskClock::START_KEY, DialogStyle::CLOCK);
    Text* up = UiBuilder::CreateText(&card, "TimeUp", beside, "", 52, DialogStyle::CLOCK);
    up->fontStyle = FontStyle::Bold;
    up->resizeTextForBestFit = true;
    up->resizeTextMinSize = 26;
    up->resizeTextMaxSize = 52;
    up->gameObject().AddComponent<TranslatedText>(TaskClock::TIME_UP_KEY);
    clock->timeUpText = up;
    // Holds a Ref and not the bare pointer, and asks it at each press, so a press does nothing if
    // the clock is gone.
    clock->startButton->onClick.AddPersistentListener([c = Ref<TaskClock>(clock)] {
        if (TaskClock* own = c.get()) own->Begin();
    });

    // The chime sits on the dialogs, which stay on when "Done" closes the panel.
    auto* chime = dialogs.gameObject().AddComponent<AudioSource>();
    chime->clip = ChimeSound::TimeUp();
    clock->chime = chime;
    // A second source on the same object, so each sound has its own clip; the clock keeps a
    // pointer to each.
    auto* tick = dialogs.gameObject().AddComponent<AudioSource>();
    tick->clip = ChimeSound::Tick();
    clock->tick = tick;
    // Comes last, after the clock has been given its face, button, text and sounds.
    clock->Hide();
    return clock;
}

Popup* DialogSet::BuildPopup(Transform& dialogs)
{
    // Anchored to a band with no offsets, so laying it over the canvas keeps it there.
    Image* pill =
        UiBuilder::CreatePanel(&dialogs, "Popup", {{0.22f, 0.70f}, {0.78f, 0.84f}, {0, 0}, {0, 0}},
                               DialogStyle::POPUP, false);
    // A notice lets presses through to whatever lies beneath it.
    pill->raycastTarget = false;
    Text* text = UiBuilder::CreateText(&pill->transform(), "Text", UiPlacement::Stretch(), "", 54,
                                       Color::white());
    text->fontStyle = FontStyle::Bold;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 28;
    text->resizeTextMaxSize = 54;
    // Insets the text from the pill by 40 at the sides and 10 above and below; the upper right
    // offsets are negative because they are measured inward from that corner.
    text->rectTransform().SetOffsetMin({40, 10});
    text->rectTransform().SetOffsetMax({-40, -10});
    Popup* popup = pill->gameObject().AddComponent<Popup>();
    popup->destroy = false; // shown again and again
    popup->gameObject().SetActive(false);
    return popup;
}

Transform& DialogSet::Build(Transform& mainCanvas)
{
    RectTransform* dialogs = UiBuilder::CreateRect(&mainCanvas, NAME, UiPlacement::Stretch());
    Transform& root = dialogs->transform();
    // The returned pointers are dropped, as the panels are found by name later. The two question
    // panels are built alike and differ only in that name.
    BuildQuestion(root, "QuitPanel");
    BuildPlayerMessage(root);
    BuildQuestion(root, "ConfirmPanel");
    BuildPopup(root);
    return root;
}

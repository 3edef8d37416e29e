/*
 * Turns phone actions into the match's own inputs and reports the match back to the phones. Update
 * first refreshes the corner label, then settles a swipe held in waitingSwipe, then carries out
 * the queued actions, and last has Tell build a table from the scene and hand it to Phones, which
 * checks the next messages against it. The same small tests (ThrowOpen, TaskButton, ClockStart)
 * decide both what a table offers and, in part, what an action may press. TableOf builds such a
 * table from a MatchState alone, with no scene.
 */
#include "phones/PhoneTurns.h"

#include "match/Dice.h"
#include "match/GameController.h"
#include "match/MatchState.h"
#include "match/Player.h"
#include "match/Podium.h"
#include "phones/Phones.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogStack.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/Lang.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"
#include "services/TaskClock.h"

#include <algorithm>
#include <cmath>

namespace {
bool Pressable(const Button* b)
{
    return b && b->gameObject().activeInHierarchy() && b->IsInteractable();
}

// A phone's press goes to the button it means, or is logged as come too late.
void PressOrSay(Button* button, const char* ignored)
{
    if (button)
        button->Press();
    else
        Log::Info(ignored);
}
} // namespace

Vector2 PhoneTurns::ScreenSwipe(float x, float y)
{
    // Both axes are scaled by the height, never the width, so a swipe keeps its direction on any
    // screen shape. On a screen 1000 pixels high the scale is 600, and (0.5, 1) becomes (300,
    // 600).
    const float scale = PAD_TO_SCREEN * static_cast<float>(Screen::height());
    return {x * scale, y * scale};
}

void PhoneTurns::Start()
{
    Phones* phones = Phones::Of();
    GameController* match = controller.get();
    if (!phones || !phones->isOpen() || !match || !match->gameData) return;
    // Listening only while a match that phones joined runs.
    const auto& names = match->gameData->playerName;
    // One player whose name has a seat is enough to keep listening.
    const bool joined = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return phones->seats().HasPlayer(n);
    });
    if (!joined) phones->Close();
}

void PhoneTurns::BuildCount(Transform& content, PhoneTurns& turns)
{
    Image* panel =
        UiBuilder::CreatePanel(&content, "PhonesIn", {{1, 0}, {1, 0}, {-16, 14}, {400, 50}, {1, 0}},
                               {0.12f, 0.06f, 0.22f, 0.7f});
    // Neither the panel nor its text takes pointer hits, so the label can't block what lies under
    // it.
    panel->raycastTarget = false;
    Text* text = UiBuilder::CreateText(&panel->transform(), "Text", UiPlacement::Stretch(), "", 30,
                                       Color::white());
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 18;
    text->resizeTextMaxSize = 30;
    text->raycastTarget = false;
    turns.countPanel = &panel->gameObject();
    turns.countText = text;
    // Hidden until ShowCount finds the phones open.
    panel->gameObject().SetActive(false);
}

void PhoneTurns::ShowCount(const Phones* phones)
{
    GameObject* panel = countPanel.get();
    if (!panel) return;
    const bool shown = phones && phones->isOpen();
    // The switch and the text are written only when they differ, although this runs every frame.
    if (panel->activeSelf() != shown) panel->SetActive(shown);
    if (!shown || !countText) return;
    // Asked every frame: a phone that comes or goes, or a language switch, shows at once.
    std::string said = Lang::Phrase("PhonesIn", {{"count", phones->phonesIn()}});
    if (said != countText->text) countText->text = std::move(said);
}

void PhoneTurns::Update()
{
    Phones* phones = Phones::Of();
    // Must come before the return below: that is how the label gets hidden once the phones are
    // closed.
    ShowCount(phones);
    if (!phones || !phones->isOpen() || !controller) return;
    // A swipe waiting for the die that the dice button called.
    if (waitingSwipe) {
        Dice* die = dice.get();
        // Tested before the die, so a die that is ready under a dialog is not thrown. A swipe that
        // fits none of the three cases is kept for the next frame.
        if (ScreenCovered()) {
            waitingSwipe.reset(); // a dialog opened over the board: the phone swipes again
        } else if (die && die->isReady()) {
            die->Swipe(*waitingSwipe);
            waitingSwipe.reset();
        } else if (!die || (!die->enabled() && !PressableDiceButton())) {
            waitingSwipe.reset(); // the turn went another way (Back to the menu)
        }
    }
    // Actions go before the table, so the phones hear of the match as the actions left it: a swipe
    // that has just pressed the dice button already makes throwOpen false.
    TakeActions(*phones);
    Tell(*phones);
}

Button* PhoneTurns::PressableDiceButton() const
{
    GameController* match = controller.get();
    Button* button = match ? match->diceButton.get() : nullptr;
    if (!Pressable(button) || ScreenCovered()) return nullptr;
    return button;
}

bool PhoneTurns::ScreenCovered() const
{
    return DialogStack::AnyOpen();
}

Overseer* PhoneTurns::Supervisor() const
{
    GameController* match = controller.get();
    return match ? match->context.overseer : nullptr;
}

Button* PhoneTurns::TaskButton() const
{
    Overseer* overseer = Supervisor();
    MessagePanel* panel = overseer ? overseer->messagePanel.get() : nullptr;
    if (!panel || !panel->gameObject().activeInHierarchy()) return nullptr;
    // Only the message on top: a dialog opened over it (the match menu) holds its button.
    Dialog* top = DialogStack::Top();
    // With no dialog on the stack at all, an active panel still counts.
    if (top && &top->gameObject() != &panel->gameObject()) return nullptr;
    Button* accept = panel->acceptButton.get();
    return Pressable(accept) ? accept : nullptr;
}

Button* PhoneTurns::ClockStart() const
{
    if (!TaskButton()) return nullptr; // the task's message is not the top dialog
    // Not checked for null again: TaskButton gave a button, so both the overseer and its panel are
    // there.
    MessagePanel* panel = Supervisor()->messagePanel.get();
    TaskClock* clock = panel->GetComponent<TaskClock>();
    // A clock can be started once only from the state in which it is offered, not running and not
    // run out.
    if (!clock || !clock->offered() || clock->running() || clock->timeUp()) return nullptr;
    Button* start = clock->startButton.get();
    return Pressable(start) ? start : nullptr;
}

bool PhoneTurns::ThrowOpen() const
{
    // A swipe already held is this turn's throw, so no second one is invited while it waits.
    if (waitingSwipe || ScreenCovered()) return false;
    Dice* die = dice.get();
    if (die && die->isReady()) return true;
    // Without a ready die, the throw is open only through the dice button, and only while the die
    // is missing or disabled. An enabled die that isn't ready keeps it closed.
    return PressableDiceButton() != nullptr && !(die && die->enabled());
}

void PhoneTurns::TakeActions(Phones& phones)
{
    // The list is taken out of Phones whole, so each action is handled once, whether it is carried
    // out or ignored.
    for (const PhoneRoom::Action& action : phones.TakeActions()) {
        switch (action.kind) {
        case PhoneRoom::Action::Kind::Swipe: {
            // The room checked the turn against what the phones were last told; the die is
            // asked again now, since a frame may have passed.
            const Vector2 swipe = ScreenSwipe(action.x, action.y);
            Dice* die = dice.get();
            if (ScreenCovered()) {
                Log::Info("Phones: ignored a swipe while a dialog covers the board");
            } else if (die && die->isReady()) {
                die->Swipe(swipe);
            } else if (Button* button = PressableDiceButton()) {
                button->Press();
                // The press only calls the die, so the swipe is held here and Update hands it over
                // in a later frame, once the die is ready.
                waitingSwipe = swipe;
            } else {
                Log::Info("Phones: ignored a swipe the die was no longer waiting for");
            }
            break;
        }
        case PhoneRoom::Action::Kind::Done:
            PressOrSay(TaskButton(), "Phones: ignored a Done the task's button was not open for");
            break;
        case PhoneRoom::Action::Kind::StartClock:
            PressOrSay(ClockStart(),
                       "Phones: ignored a clock's start the clock was not waiting for");
            break;
        case PhoneRoom::Action::Kind::Join:
        case PhoneRoom::Action::Kind::Photo:
            Log::Info("Phones: ignored a setup action during the match");
            break;
        }
    }
}

void PhoneTurns::Tell(Phones& phones)
{
    // Not checked for null: Update returns before this when there is no controller.
    GameController* match = controller.get();
    PhoneRoom::Table table;
    for (const MatchPlayer& player : match->state.players)
        table.players.push_back(player.name);
    table.active = match->activePlayer();
    const bool open = ThrowOpen();
    // The number goes up only when a throw opens, not while it stays open. Closed, open, open,
    // closed, open gives 0, 1, 1, 1, 2, so each opening has a number of its own.
    if (open && !wasOpen) ++turn;
    wasOpen = open;
    table.throwOpen = open;
    table.turn = turn;
    // The task is told only while its button can be pressed. When another dialog covers the
    // message, the table's task fields keep their defaults.
    if (TaskButton()) {
        Overseer* overseer = Supervisor();
        MessagePanel* panel = overseer->messagePanel.get();
        if (Text* message = panel->message.get()) table.task = message->text;
        if (Text* caption = panel->buttonText.get()) table.taskButton = caption->text;
        table.taskFor = match->activePlayer();
        if (const TaskClock* clock = panel->GetComponent<TaskClock>(); clock && clock->offered()) {
            table.clockOffered = true;
            table.clockRunning = clock->running();
            table.timeUp = clock->timeUp();
            // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when nothing is left.
            table.clockSeconds = static_cast<int>(std::ceil(clock->secondsLeft()));
        }
    }
    Podium* podium = Podium::InScene();
    table.over = podium && podium->isShown();
    Say(table);
    phones.SetTable(table);
}

PhoneRoom::Table PhoneTurns::TableOf(const MatchState& state, uint32_t turn,
                                     const std::string& task)
{
    PhoneRoom::Table table;
    for (const MatchPlayer& p : state.players)
        table.players.push_back(p.name);
    // The stage alone decides here what Tell reads from the die, the buttons and the podium. The
    // caller numbers the throw, as this keeps no state between calls.
    table.active = state.active;
    table.over = state.stage == TurnStage::Over;
    table.throwOpen = state.stage == TurnStage::AwaitingThrow;
    table.turn = turn;
    if (state.stage == TurnStage::TaskShown || state.stage == TurnStage::TimerRunning) {
        table.task = task;
        table.taskFor = state.active;
        // A board's own task with a clock, no house task over it: its clock waits or runs.
        const TrackField* field = state.landedField();
        const bool clocked = field && field->kind == FieldKind::Task && field->seconds > 0 &&
                             !state.offer && !state.HouseTaskOn(state.players[state.active].field);
        if (clocked) {
            table.clockOffered = true;
            // A negative clockLeftMs means no remaining time is held, so the field's full time
            // stands in: 30 seconds become 30000 ms.
            const int ms = state.clockLeftMs >= 0 ? state.clockLeftMs : field->seconds * 1000;
            // Running and timeUp exclude each other: in TimerRunning, 1 ms left is still running
            // and 0 is time up. In TaskShown both are false and the clock is merely offered.
            table.clockRunning = state.stage == TurnStage::TimerRunning && ms > 0;
            table.timeUp = state.stage == TurnStage::TimerRunning && ms == 0;
            // Whole seconds rounded up, as in Tell: 1001 ms gives 2, 1000 gives 1, 1 gives 1 and 0
            // gives 0.
            table.clockSeconds =
                state.stage == TurnStage::TimerRunning ? (ms + 999) / 1000 : field->seconds;
        }
    }
    Say(table);
    return table;
}

void PhoneTurns::Say(PhoneRoom::Table& table)
{
    // An active index outside the players, such as -1 or any index into an empty table, gives an
    // empty name instead of a read past the list.
    const bool someone = table.active >= 0 && table.active < static_cast<int>(table.players.size());
    const std::string active =
        someone ? table.players[static_cast<size_t>(table.active)] : std::string();
    // The three lines are filled whatever the table's state, so the players and the active index
    // must be set before this is called.
    table.turnLine = Lang::Phrase("PhoneTurnOf", {{"name", active}});
    table.throwLine = Lang::Phrase("PhoneYourThrow");
    table.overLine = Lang::Phrase("GameOver");
}

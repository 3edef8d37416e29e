/*
 * Drives the game as a player would: one frame task looks at the live scene, decides what waits
 * for a press or a swipe, and feeds mouse events to the scripted input. Each turn of the loop asks
 * the lookups afresh in a fixed order: menu, dialog, die, dice button. What was found before a
 * pause is asked for again after it, as the scene may have changed meanwhile. The match count goes
 * up when a result is reported, and the menu branch compares it with the limit to start another
 * match or quit.
 */
#include "app/AutoplayBot.h"

#include "app/RandomSwipe.h"
#include "match/Dice.h"
#include "match/Field.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "match/Podium.h"
#include "match/Ranking.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Lang.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"

#include <algorithm>
#include <cstdio>

namespace {
bool Shown(const Component* c)
{
    return c && c->gameObject().activeInHierarchy();
}

bool Pressable(const Button* b)
{
    // Shown() goes first because it turns null away before the button is dereferenced.
    return Shown(b) && b->IsInteractable();
}

// The centre of a button on a screen canvas, whose units there are pixels.
Vector2 CentreOf(const Button& button)
{
    Vector3 corners[4];
    RectTransform* rect = RectTransform::Of(button.gameObject());
    if (!rect) return {};
    rect->ForceUpdateRectTransforms();
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre: (100, 40) and (300,
    // 100) give (200, 70).
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

bool OverUi(Vector2 p)
{
    // One hit on the UI layer at any depth is enough; hits on other layers, such as the table,
    // don't count.
    for (const RaycastResult& hit : EventSystem::RaycastAll(p))
        if (hit.layer == GameObject::LAYER_UI) return true;
    return false;
}
} // namespace

AutoplayBot* AutoplayBot::Create(int matches, std::function<void()> startMatch)
{
    GameObject* obj = GameObject::Create("Autoplay");
    // Play() runs across menu and board scenes, so its object has to outlive the loads that
    // startMatch sets off, or the task and its counters would end with the first scene.
    Object::DontDestroyOnLoad(obj);
    auto* bot = obj->AddComponent<AutoplayBot>();
    bot->matches = matches;
    bot->startMatch = std::move(startMatch);
    return bot;
}

void AutoplayBot::Start()
{
    StartTask(Play());
}

RandomSource& AutoplayBot::chance() const
{
    return Engine::Get().random();
}

// Null without an input system; Click() and SwipeDie() then end without sending anything.
ScriptedInput* AutoplayBot::Journal() const
{
    auto* input = Engine::Get().GetSubsystem<InputSystem>();
    return input ? &input->scripted() : nullptr;
}

// ---------------------------------------------------------------- what the game waits for

bool AutoplayBot::OnMenu() const
{
    // GameApp registers the menu before the other scenes, which gives it index 0; a change to that
    // order would break this test.
    return SceneManager::GetActiveScene().buildIndex == 0;
}

// The order of the checks decides which button wins when several panels are up: confirmation,
// podium, message. Null means that no dialog holds the game up and Play() may turn to the die.
Button* AutoplayBot::DialogButton() const
{
    Overseer* overseer = Overseer::instance;
    if (!overseer) return nullptr;
    // A confirmation (the rating request) sits over the message panel: decline it.
    if (MessagePanel* confirm = overseer->confirmPanel; Shown(confirm)) {
        if (Pressable(confirm->declineButton)) return confirm->declineButton;
        if (Pressable(confirm->acceptButton)) return confirm->acceptButton;
    }
    // The end of a match: back to the menu, where the next one starts.
    if (Podium* podium = Podium::InScene();
        podium && podium->isShown() && Pressable(podium->menuButton))
        return podium->menuButton;
    if (MessagePanel* message = overseer->messagePanel;
        Shown(message) && Pressable(message->acceptButton))
        return message->acceptButton;
    return nullptr;
}

Button* AutoplayBot::DiceButton() const
{
    GameController* controller = GameController::InScene();
    return controller && Pressable(controller->diceButton) ? controller->diceButton.get() : nullptr;
}

Dice* AutoplayBot::ReadyDie() const
{
    GameController* controller = GameController::InScene();
    Dice* die = controller ? controller->dice.get() : nullptr;
    // A die that is rolling or already thrown is withheld, so the bot doesn't swipe again before
    // the last throw is dealt with.
    return die && die->isActiveAndEnabled() && !die->isMoving() && !die->thrown ? die : nullptr;
}

bool AutoplayBot::MatchOver() const
{
    Podium* podium = Podium::InScene();
    // The controller is required too, because ResultLine() takes the winner and the ranking from
    // it.
    return podium && podium->isShown() && GameController::InScene();
}

std::string AutoplayBot::ResultLine(int matchNumber)
{
    GameController* controller = GameController::InScene();
    // The winner is an index into the players; a negative one means there is nobody to name yet,
    // and one past the end would read outside the list.
    if (!controller || controller->winner() < 0 ||
        controller->winner() >= static_cast<int>(controller->players.size()))
        return {};
    Player* winner = controller->players[controller->winner()];
    std::string line = "Match " + std::to_string(matchNumber) + ": " +
                       (winner ? winner->playerName : "?") + " wins. Ranking: ";
    if (Ranking* ranking = controller->ranking) {
        for (size_t i = 0; i < ranking->ranks.size(); ++i) {
            if (i) line += ", ";
            line += ranking->ranks[i] ? ranking->ranks[i]->text : "?";
        }
    }
    return line;
}

std::string AutoplayBot::HouseTasksLine(int matchNumber)
{
    std::vector<const Field*> ours;
    for (GameObject* obj : GameObject::AllInHierarchyOrder())
        if (const Field* field = obj->GetComponent<Field>(); field && !field->houseTask.empty())
            ours.push_back(field);
    if (ours.empty()) return {};
    // Hierarchy order need not follow the board: fields found as 9, 4 are listed as 4, 9.
    std::sort(ours.begin(), ours.end(),
              [](const Field* a, const Field* b) { return a->number < b->number; });
    std::string line = "Match " + std::to_string(matchNumber) + ": our tasks on fields ";
    for (size_t i = 0; i < ours.size(); ++i)
        line += (i ? ", " : "") + std::to_string(ours[i]->number) + " (" + ours[i]->houseTask + ")";
    return line;
}

// ---------------------------------------------------------------- playing

void AutoplayBot::Report(const std::string& line)
{
    // The callback gets the line as it is; only the printed copy goes through ForTerminal().
    if (report) {
        report(line);
        return;
    }
    std::printf("%s\n", Log::ForTerminal(line).c_str());
    std::fflush(stdout); // a soak run's log shows each match as it ends
}

FrameTask AutoplayBot::Play()
{
    while (true) {
        if (OnMenu()) {
            // The limit is tested only on the menu, so the last match is closed properly first.
            // With matches = 2, the menu starts a match at played 0 and 1 and quits at 2; a
            // negative limit skips the test.
            if (matches >= 0 && played >= matches) {
                Application::Quit();
                co_return;
            }
            reported = false;
            if (startMatch) startMatch();
            // Without this wait the loop would call startMatch again before the board has replaced
            // the menu.
            co_await WaitWhile([this] { return OnMenu(); });
            continue;
        }
        if (DialogButton()) {
            co_await Pause();
            Button* button = DialogButton();
            if (!button) continue;
            // The podium can be passed more than once, for example when a confirmation over it is
            // declined first; the flag keeps the match from being counted twice.
            if (MatchOver() && !reported) {
                if (std::string tasks = HouseTasksLine(played + 1); !tasks.empty()) Report(tasks);
                // Goes out before the click, which may leave the board and take the controller
                // with it. The number is played + 1 because the count rises only afterwards, so
                // the first match is "Match 1".
                Report(ResultLine(played + 1));
                reported = true;
                ++played;
            }
            co_await Click(*button);
            continue;
        }
        if (ReadyDie()) {
            co_await Pause();
            if (ReadyDie()) co_await SwipeDie();
            continue;
        }
        if (DiceButton()) {
            co_await Pause();
            if (Button* button = DiceButton()) co_await Click(*button);
            continue;
        }
        // Nothing to act on yet: giving up the frame lets the game move on, where looping straight
        // back would hang it.
        co_await NextFrame();
    }
}

FrameTask AutoplayBot::Pause()
{
    // Each pause uses up a draw from the source the match shares, so adding or removing one
    // changes what a given seed plays.
    co_await Seconds(chance().Between(SHORTEST_PAUSE, LONGEST_PAUSE));
}

FrameTask AutoplayBot::Click(Button& button)
{
    ScriptedInput* journal = Journal();
    if (!journal) co_return;
    // The position is worked out before the first wait and the button isn't touched after it, so
    // it may disappear while the press is under way.
    Vector2 at = CentreOf(button);
    journal->MouseMove(at);
    journal->MouseDown(at);
    // Press and release fall in different frames, so the game sees the button held; the wait after
    // the release lets it take effect before Play() looks again.
    co_await NextFrame();
    journal->MouseUp(at);
    co_await NextFrame();
}

FrameTask AutoplayBot::SwipeDie()
{
    ScriptedInput* journal = Journal();
    if (!journal) co_return;
    // A player starts a swipe on the table, not on a button or a panel.
    RandomSwipe swipe = RandomSwipe::Make(chance(), Screen::width(), Screen::height());
    // Only the starting point has to be clear of the UI. After 20 redraws the last swipe is used
    // wherever it starts, so a screen full of panels can't hold the bot here.
    for (int attempt = 0; attempt < 20 && OverUi(swipe.from); ++attempt)
        swipe = RandomSwipe::Make(chance(), Screen::width(), Screen::height());
    journal->MouseMove(swipe.from);
    journal->MouseDown(swipe.from);
    co_await NextFrame();
    // With frames = 5 the press is followed by moves to points 1 to 4, one a frame, and then the
    // release at the end point.
    for (int f = 1; f < swipe.frames; ++f) {
        journal->MouseMove(swipe.PointAt(f));
        co_await NextFrame();
    }
    journal->MouseUp(swipe.to);
    co_await NextFrame();
    ++throws;
}

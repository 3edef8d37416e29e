// A whole match played with nothing but a game controller, through the engine's input layer as
// SDL would feed it: the cross walks the focus to the setup screen's start, A throws (a random
// swipe of the real die) and answers every message, the cross goes to the podium's way back to
// the menu; pulling the pad out mid-match and plugging another in changes nothing.
#include "platform/core/Engine.h"
#include "tests/e2e/match/MatchApp.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/system/File.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSnapshot.h"
#include "scenes/GameScenes.h"
#include "scenes/SetupScreen.h"
#include "services/LoadGame.h"
#include "setup/GameSettings.h"

namespace {

class PadPlayer {
  public:
    explicit PadPlayer(MatchApp& app) : app(app) {}

    void PlugIn(int id)
    {
        pad = id;
        app.input().PadAdded(id);
        app.Frames(1);
    }
    void PullOut()
    {
        app.input().PadRemoved(pad);
        app.Frames(1);
    }
    void Press(PadButton b)
    {
        app.input().PadButtonDown(b, pad);
        app.Frames(1);
        app.input().PadButtonUp(b, pad);
        app.Frames(1);
    }

    // Walks the focus with the cross to the widget whose path ends with the name, by where the
    // widgets are on screen.
    bool FocusOn(const std::string& name)
    {
        for (int step = 0; step < 30; ++step) {
            FocusNavigator* keys = FocusNavigator::current();
            if (!keys) return false;
            Selectable* at = keys->focused();
            if (at && at->gameObject().name() == name) return true;
            Rect target, here;
            if (!ScreenRectOfNamed(name, target)) return false;
            if (!at || !UiSnapshot::ScreenRectOf(*RectTransform::Of(at->gameObject()), here)) {
                Press(PadButton::DpadDown);
                continue;
            }
            const Vector2 d = target.center() - here.center();
            if (std::abs(d.x) > std::abs(d.y))
                Press(d.x > 0 ? PadButton::DpadRight : PadButton::DpadLeft);
            else
                Press(d.y > 0 ? PadButton::DpadUp : PadButton::DpadDown);
        }
        return false;
    }

    int pad = 0;

  private:
    static bool ScreenRectOfNamed(const std::string& name, Rect& out)
    {
        GameObject* go = GameObject::Find(name);
        RectTransform* rect = go ? RectTransform::Of(*go) : nullptr;
        return rect && UiSnapshot::ScreenRectOf(*rect, out);
    }
    MatchApp& app;
};

struct PadMatch {
    int throws = 0;
    int answers = 0;
    bool over = false;
};

// Plays with A alone until the podium shows: A at every message, A whenever a throw is awaited.
PadMatch PlayWithA(MatchApp& app, PadPlayer& pad, int replugAfterThrows, int maxPresses = 400)
{
    PadMatch m;
    for (int press = 0; press < maxPresses; ++press) {
        if (MatchApp::podium()) {
            m.over = true;
            break;
        }
        if (m.throws == replugAfterThrows && pad.pad == 0) {
            pad.PullOut();
            EXPECT_EQ(Input::padCount(), 0);
            pad.PlugIn(1);
            EXPECT_EQ(Input::padCount(), 1);
        }
        if (MatchApp::MessageShown()) {
            pad.Press(PadButton::A);
            ++m.answers;
        } else if (MatchApp::WaitingForThrow() && MatchApp::Settled()) {
            pad.Press(PadButton::A);
            EXPECT_FALSE(MatchApp::diceButton().interactable) << "A started the throw";
            ++m.throws;
        } else {
            // The die came back for another go (it never settled): A throws it again.
            pad.Press(PadButton::A);
        }
        app.RunUntil(
            [] {
                return MatchApp::MessageShown() ||
                       (MatchApp::WaitingForThrow() && MatchApp::Settled());
            },
            400);
    }
    return m;
}

TEST(PadMatch, AGameControllerPlaysAWholeMatchFromTheSetupScreenAndBack)
{
    TempFolder data;
    // Ann and Bob played the Quick board last time: the setup screen shows them ready.
    const GameData last = [] {
        Engine earlier; // the run that wrote the file, whose source drew the colours
        return GameSettings::NewRecord({"Ann", "Bob"}, "Quick", 0);
    }();
    ASSERT_TRUE(File::WriteAllBytes(data.path().string() + GameSettings::PLAYERS_FILE_NAME,
                                    last.ToBytes()));
    MatchApp app(data, {.width = 640, .height = 360});
    ASSERT_EQ(app.exitCode, 0);
    PadPlayer pad(app);
    pad.PlugIn(0);
    app.Frames(2);
    ASSERT_EQ(GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG).size(), 2u);

    ASSERT_TRUE(pad.FocusOn(SetupScreen::START_GAME));
    pad.Press(PadButton::A);
    ASSERT_TRUE(app.RunUntil([] { return GameController::InScene() != nullptr; }, 200));
    EXPECT_EQ(LoadGame::GetActiveSceneName(), "Quick");

    const PadMatch m = PlayWithA(app, pad, 3);
    ASSERT_TRUE(m.over) << "after " << m.throws << " throws and " << m.answers << " answers";
    EXPECT_GE(m.throws, 2);
    EXPECT_EQ(pad.pad, 1) << "the match went on with the pad plugged in later";

    // The podium: the cross to "Back to the menu", A; the setup screen shows the same players.
    ASSERT_TRUE(pad.FocusOn("BackToMenu"));
    pad.Press(PadButton::A);
    ASSERT_TRUE(app.RunUntil(
        [] {
            return LoadGame::GetActiveSceneName() == GameScenes::CUSTOMIZE_GAME &&
                   GameSettings::instance;
        },
        200));
    app.Frames(3);
    // A question may wait here (the request to rate the game): A gives its safe answer.
    for (int i = 0; i < 3 && Overseer::instance->AnyDialogOpen(); ++i) {
        pad.Press(PadButton::A);
        app.Frames(2);
    }
    EXPECT_FALSE(Overseer::instance->AnyDialogOpen());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG).size(), 2u);
    EXPECT_EQ(GameSettings::instance->selectedMapName(), "Quick");

    ASSERT_TRUE(pad.FocusOn(SetupScreen::START_GAME));
    pad.Press(PadButton::A);
    ASSERT_TRUE(app.RunUntil([] { return GameController::InScene() != nullptr; }, 200));
    EXPECT_EQ(LoadGame::GetActiveSceneName(), "Quick");
}

TEST(PadMatch, BIsBackAndTheRightStickAndTriggersMoveTheView)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob"});
    PadPlayer pad(app);
    pad.PlugIn(0);
    while (MatchApp::MessageShown())
        pad.Press(PadButton::A);
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow() && MatchApp::Settled(); }));

    pad.Press(PadButton::B);
    ASSERT_TRUE(Overseer::instance->AnyDialogOpen()) << "B asks whether to leave the match";
    pad.Press(PadButton::B);
    EXPECT_FALSE(Overseer::instance->AnyDialogOpen()) << "and B again closes the question";

    Camera* view = Camera::main();
    ASSERT_NE(view, nullptr);
    app.Frames(30); // the camera settles where the match put it
    const float size = view->orthographicSize;
    app.input().PadAxis(PadAxis::RightTrigger, 1);
    app.Frames(10);
    app.input().PadAxis(PadAxis::RightTrigger, 0);
    app.Frames(1);
    EXPECT_LT(view->orthographicSize, size - 1) << "the right trigger zooms in";

    const Vector3 before = view->transform().position();
    app.input().PadAxis(PadAxis::RightX, 1);
    app.Frames(10);
    app.input().PadAxis(PadAxis::RightX, 0);
    app.Frames(1);
    EXPECT_GT(view->transform().position().x, before.x + 1) << "the right stick pans";
}

} // namespace

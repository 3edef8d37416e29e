// Finding out how to throw on the built Standard board: the coach line of a first turn, the
// keyboard's throw, a tap on the parked die, the nudge of a swipe too short, and Back over the
// dialogs of a board scene (the in-match menu when none is open).
#include "MatchApp.h"

#include "board_view/CameraController.h"
#include "match/Dice.h"
#include "match/ThrowShortcuts.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/DialogStack.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSnapshot.h"
#include "scenes/MatchMenu.h"
#include "services/Lang.h"

namespace {

class ThrowTest : public testing::Test {
  protected:
    TempFolder data;
    MatchApp app{data, {.players = "Ann,Bob", .width = 640, .height = 360}};

    static Dice& die() { return *MatchApp::controller().dice; }
    static bool CoachShown()
    {
        GameObject* line = MatchApp::controller().coachLine.get();
        return line && line->activeInHierarchy();
    }
    static std::string HintText()
    {
        Popup* hint = MatchApp::controller().popupMessage.get();
        return hint && hint->gameObject().activeInHierarchy() && hint->message ? hint->message->text
                                                                               : std::string();
    }
    void Key(KeyCode key)
    {
        app.input().KeyDown(key);
        app.Frames(1);
        app.input().KeyUp(key);
        app.Frames(1);
    }
    void Click(Vector2 at)
    {
        app.input().MouseMove(at);
        app.input().MouseDown(at);
        app.Frames(1);
        app.input().MouseUp(at);
        app.Frames(1);
    }
    // The dice button pressed by the mouse, where it is drawn.
    void ClickDiceButton()
    {
        Rect where;
        ASSERT_TRUE(UiSnapshot::ScreenRectOf(
            *RectTransform::Of(MatchApp::diceButton().gameObject()), where));
        Click(where.center());
        ASSERT_FALSE(MatchApp::diceButton().interactable) << "the click pressed it";
    }
    // Plays the turn under way to its end, pressing a message's button if one waits.
    void FinishTurn()
    {
        ASSERT_TRUE(app.RunUntil([] { return !die().enabled(); }));
        if (app.UntilTurnEndsOrMessage()) app.Confirm();
        ASSERT_TRUE(
            app.RunUntil([] { return MatchApp::WaitingForThrow() && MatchApp::Settled(); }));
    }
};

// One hint at a time: the swipe hint takes the coach line's place, and once someone of this
// match has thrown the coach line has done its work.
TEST_F(ThrowTest, TheCoachLineShowsUntilTheMatchsFirstThrowAndNeverBesideTheSwipeHint)
{
    app.Frames(1);
    EXPECT_TRUE(CoachShown());
    EXPECT_EQ(HintText(), "");
    ClickDiceButton();
    ASSERT_TRUE(app.RunUntil([] { return die().isReady(); }));
    EXPECT_EQ(HintText(), Lang::instance->getString("SwipeHint"));
    EXPECT_FALSE(CoachShown()) << "two hints at once";
    die().SwipeAtRandom();
    EXPECT_FALSE(CoachShown());
    FinishTurn();
    EXPECT_EQ(MatchApp::controller().activePlayer(), 1);
    EXPECT_FALSE(CoachShown()) << "Bob has seen Ann throw";
    Key(KeyCode::Space);
    ASSERT_TRUE(app.RunUntil([] { return die().thrown; }));
    FinishTurn();
    EXPECT_FALSE(CoachShown());
}

TEST_F(ThrowTest, SpaceOrEnterPressesTheButtonAndThenThrowsAnOrdinarySwipe)
{
    for (KeyCode key : {KeyCode::Space, KeyCode::Return}) {
        SCOPED_TRACE(static_cast<int>(key));
        app.Frames(1);
        ASSERT_TRUE(MatchApp::WaitingForThrow());
        int player = MatchApp::controller().activePlayer();
        Key(key);
        EXPECT_FALSE(MatchApp::diceButton().interactable) << "the key pressed the button";
        ASSERT_TRUE(app.RunUntil([] { return die().thrown; })) << "and threw once the die waited";
        ASSERT_TRUE(app.RunUntil([] { return die().scoreGet; }));
        int rolled = die().lastResult;
        EXPECT_GE(rolled, 1);
        EXPECT_LE(rolled, 6);
        FinishTurn();
        EXPECT_NE(MatchApp::FieldOf(player), 0) << "the token walked the number thrown";
    }
}

TEST_F(ThrowTest, TappingTheParkedDieStartsTheThrowAndADragOverItDoesNot)
{
    app.Frames(1);
    ThrowShortcuts* shortcuts = MatchApp::controller().GetComponent<ThrowShortcuts>();
    ASSERT_NE(shortcuts, nullptr);
    Vector3 at = Camera::main()->WorldToScreenPoint(die().transform().position());
    Vector2 onDie{at.x, at.y};
    ASSERT_TRUE(shortcuts->OnTheDie(onDie));

    // A drag that starts on the die pans the board instead.
    app.input().MouseMove(onDie);
    app.input().MouseDown(onDie);
    app.Frames(1);
    app.input().MouseMove(onDie + Vector2{80, 40});
    app.Frames(1);
    app.input().MouseUp(onDie + Vector2{80, 40});
    app.Frames(1);
    EXPECT_TRUE(MatchApp::diceButton().interactable);

    Click(onDie);
    EXPECT_FALSE(MatchApp::diceButton().interactable);
    EXPECT_TRUE(die().enabled());
}

TEST_F(ThrowTest, ASwipeTooShortNudgesTheDieAndAsksForAHarderOneThenTheHintComesBack)
{
    app.Frames(1);
    ClickDiceButton();
    ASSERT_TRUE(app.RunUntil([] { return die().isReady(); }));
    EXPECT_EQ(HintText(), Lang::instance->getString("SwipeHint"));
    Click({320, 180}); // a tap: no length at all
    EXPECT_FALSE(die().thrown);
    EXPECT_TRUE(die().nudging);
    EXPECT_EQ(HintText(), Lang::instance->getString("SwipeHarder"));
    ASSERT_TRUE(app.RunUntil([&] { return HintText() == Lang::instance->getString("SwipeHint"); }))
        << "the swipe hint comes back while the die waits";
    EXPECT_TRUE(die().isReady());
}

TEST_F(ThrowTest, DuringAThrowADragNeverPansTheCamera)
{
    app.Frames(1);
    MatchApp::diceButton().Press();
    app.Frames(1);
    EXPECT_FALSE(CameraController::Main()->isEnabled) << "from the press on";
}

// ---------------------------------------------------------------- Back

TEST_F(ThrowTest, BackClosesTheDialogOnTopFirstAndAsksToLeaveOnlyWithNoneOpen)
{
    app.Frames(1);
    Overseer& overseer = *Overseer::instance;
    auto shown = [](const Ref<MessagePanel>& p) {
        return p && p->gameObject().activeInHierarchy();
    };

    bool declined = false;
    overseer.ShowConfirmPanel(
        "Sure?", [] {}, [&declined] { declined = true; });
    Key(KeyCode::Escape);
    EXPECT_FALSE(shown(overseer.confirmPanel));
    EXPECT_TRUE(declined) << "Back answers the question with No";
    EXPECT_FALSE(shown(overseer.quitPanel));

    Key(KeyCode::Escape);
    EXPECT_TRUE(DialogStack::Find(MatchMenu::NAME)) << "nothing open: Back opens the menu";
    EXPECT_FALSE(shown(overseer.quitPanel)) << "in place of the leave question";
    Key(KeyCode::Escape);
    EXPECT_FALSE(DialogStack::Find(MatchMenu::NAME)) << "and Back again resumes";

    // Two open: the later one closes first.
    overseer.ShowQuitMessage();
    overseer.ShowConfirmPanel("Sure?", [] {});
    Key(KeyCode::Escape);
    EXPECT_FALSE(shown(overseer.confirmPanel));
    EXPECT_TRUE(shown(overseer.quitPanel));
}

TEST_F(ThrowTest, KeysDoNotThrowUnderAnOpenDialog)
{
    app.Frames(1);
    Overseer::instance->ShowQuitMessage();
    Key(KeyCode::Space);
    EXPECT_TRUE(MatchApp::diceButton().interactable);
}

} // namespace

namespace {

// The hint names the way the player throws: the swipe to a player at the mouse or the screen,
// the key or the pad's A to one who pressed it, the key to one who has used no pointer at all.
TEST(ThrowHint, NamesTheWayThisPlayerThrows)
{
    enum class Press { Click, Space, Enter, PadA, Unseen };
    struct Case {
        const char* what;
        bool pointerBefore; // a click somewhere on the board earlier in the run
        Press press;
        const char* hint;
        bool touchScreen = false; // a phone before its first tap
    };
    const Case cases[] = {
        {"a click", false, Press::Click, GameController::SWIPE_HINT_KEY},
        {"Space", false, Press::Space, GameController::KEY_HINT_KEY},
        {"Enter", false, Press::Enter, GameController::KEY_HINT_KEY},
        {"Space after a click elsewhere", true, Press::Space, GameController::KEY_HINT_KEY},
        {"the pad's A", false, Press::PadA, GameController::PAD_HINT_KEY},
        {"no input seen, nobody pointed yet", false, Press::Unseen, GameController::KEY_HINT_KEY},
        {"no input seen, after a click", true, Press::Unseen, GameController::SWIPE_HINT_KEY},
        {"no input seen, on a touch screen", false, Press::Unseen, GameController::SWIPE_HINT_KEY,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        MatchApp run{folder, {.players = "Ann,Bob", .width = 640, .height = 360}};
        run.Frames(1);
        if (c.touchScreen) Input::SetTouchSupported(true);
        auto tap = [&](Vector2 at) {
            run.input().MouseMove(at);
            run.input().MouseDown(at);
            run.Frames(1);
            run.input().MouseUp(at);
            run.Frames(1);
        };
        if (c.pointerBefore) tap({20, 200});
        ASSERT_TRUE(MatchApp::WaitingForThrow());
        switch (c.press) {
        case Press::Click: {
            Rect where;
            ASSERT_TRUE(UiSnapshot::ScreenRectOf(
                *RectTransform::Of(MatchApp::diceButton().gameObject()), where));
            tap(where.center());
            break;
        }
        case Press::Space:
        case Press::Enter:
            run.input().KeyDown(c.press == Press::Space ? KeyCode::Space : KeyCode::Return);
            run.Frames(1);
            break;
        case Press::PadA:
            run.input().PadAdded();
            run.input().PadButtonDown(PadButton::A);
            run.Frames(1);
            break;
        case Press::Unseen:
            MatchApp::diceButton().Press();
            run.Frames(1);
            break;
        }
        ASSERT_FALSE(MatchApp::diceButton().interactable) << "the press started the throw";
        Popup* hint = MatchApp::controller().popupMessage.get();
        ASSERT_TRUE(hint && hint->gameObject().activeInHierarchy() && hint->message);
        EXPECT_EQ(hint->message->text, Lang::instance->getString(c.hint));
        Input::Reset();
    }
}

TEST(LanguageSwitch, RebuildsTheTurnBarAndAnOpenMessageFromTheirPhrases)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob"});
    app.Frames(1);
    app.Throw(2); // a task: compliment the player on your left
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::MessageText(), Lang::instance->getString("TaskCompliment"));

    Lang::instance->ChangeLanguage("Polish");
    EXPECT_EQ(MatchApp::MessageText(), Lang::instance->getString("TaskCompliment"));
    EXPECT_EQ(MatchApp::MessageButtonText(), "Zrobione!");
    EXPECT_EQ(MatchApp::DiceText(), "Wypadły 2 oczka");

    app.Confirm();
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow(); }));
    Lang::instance->ChangeLanguage("Russian");
    EXPECT_EQ(MatchApp::DiceText(), "Bob\u00A0— твой бросок!");
    Lang::instance->ChangeLanguage("English");
    EXPECT_EQ(MatchApp::DiceText(), "Bob\u00A0– your throw!");
}

} // namespace

namespace {

// Three throws by key from a freshly opened match whose source of chance has that seed: where
// the die came to rest each time.
std::vector<Vector3> ThrowsByKey(uint32_t seed)
{
    TempFolder data;
    MatchApp app{data, {.players = "Ann,Bob", .width = 640, .height = 360}};
    Engine::Get().random().Seed(seed);
    std::vector<Vector3> rests;
    Dice& die = *MatchApp::controller().dice;
    for (int turn = 0; turn < 3; ++turn) {
        EXPECT_TRUE(
            app.RunUntil([] { return MatchApp::WaitingForThrow() && MatchApp::Settled(); }));
        app.input().KeyDown(KeyCode::Space);
        app.Frames(1);
        app.input().KeyUp(KeyCode::Space);
        EXPECT_TRUE(app.RunUntil([&die] { return die.scoreGet; }));
        rests.push_back(die.transform().position());
        if (app.UntilTurnEndsOrMessage()) app.Confirm();
    }
    return rests;
}

bool SamePlaces(const std::vector<Vector3>& a, const std::vector<Vector3>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](Vector3 p, Vector3 q) { return p.x == q.x && p.y == q.y && p.z == q.z; });
}

TEST(ThrowByKey, ItsDirectionComesFromTheRunsSeededSource)
{
    const auto first = ThrowsByKey(5);
    EXPECT_TRUE(SamePlaces(ThrowsByKey(5), first)) << "the same seed, another throw";
    EXPECT_FALSE(SamePlaces(ThrowsByKey(6), first)) << "another seed, the same throws";
}

} // namespace

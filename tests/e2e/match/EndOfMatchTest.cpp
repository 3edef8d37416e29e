// The end of a match: the podium in finishing order in both modes, "Play again" straight into
// the same match anew, and the rate request kept off the end until the podium is left; its
// buttons fit a finger where fingers press, the banner below the bar.
#include "tests/e2e/match/MatchApp.h"

#include "match/Podium.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameOverCelebration.h"
#include "services/Lang.h"
#include "services/LoadGame.h"
#include "tests/e2e/FingerReach.h"

#include <utility>

namespace {

using Names = std::vector<std::string>;

// Throws in turn until the podium shows.
void PlayToThePodium(MatchApp& app, const std::vector<int>& throws)
{
    for (int n : throws) {
        ASSERT_TRUE(MatchApp::WaitingForThrow());
        app.Throw(n);
        while (app.UntilTurnEndsOrMessage() && !MatchApp::podium())
            app.Confirm();
    }
    ASSERT_NE(MatchApp::podium(), nullptr);
}

struct Ending {
    int mode;
    std::vector<int> fields; // where Ann, Bob and Cy start on a board of six fields
    std::vector<int> throws;
    Names podium;
    std::string title;
};

TEST(EndOfMatch, ThePodiumStandsInFinishingOrderInBothModes)
{
    const Ending endings[] = {
        // The first one home wins; the others stand by how far they came.
        {0, {2, 0, 4}, {4}, {"Ann", "Cy", "Bob"}, "Ann wins!"},
        // Play on: the order they came home in, whatever their start.
        {1, {3, 5, 4}, {1, 1, 2, 2}, {"Bob", "Cy", "Ann"}, "Bob wins!"},
        {1, {5, 4, 3}, {1, 2, 3}, {"Ann", "Bob", "Cy"}, "Ann wins!"},
    };
    for (const Ending& e : endings) {
        TempFolder data;
        MatchApp app(data, {});
        GameData record = Record({"Ann", "Bob", "Cy"}, e.mode);
        record.fieldNR = e.fields;
        app.Play(NumberBoard("Six", 6), record);
        PlayToThePodium(app, e.throws);
        Podium& podium = *MatchApp::podium();
        EXPECT_EQ(podium.shownNames(), e.podium) << "mode " << e.mode;
        EXPECT_EQ(podium.title->text, e.title);
        EXPECT_FALSE(MatchApp::messagePanel().gameObject().activeInHierarchy());
        // Nobody has a photo here: their initials stand on their colours.
        EXPECT_EQ(podium.places[0].initials->text, e.podium[0].substr(0, 1));
        EXPECT_EQ(podium.places[0].photo->color.a, 0);
    }
}

TEST(EndOfMatch, InitialsAreTheFirstLettersOfTheFirstTwoWords)
{
    EXPECT_EQ(Podium::Initials("Ann"), "A");
    EXPECT_EQ(Podium::Initials("Mary Jane Watson"), "MJ");
    EXPECT_EQ(Podium::Initials("  Żaneta  Łoś"), "ŻŁ");
    EXPECT_EQ(Podium::Initials(""), "");
}

TEST(EndOfMatch, PlayAgainStartsTheSameMatchAnewAtOnce)
{
    TempFolder data;
    MatchApp app(data, {});
    GameData record = Record({"Ann", "Bob"}, 1);
    record.fieldNR = {5, 5};
    app.Play(NumberBoard("Again", 6), record);
    PlayToThePodium(app, {1, 1});
    MatchApp::podium()->playAgainButton->Press();
    app.Frames(3);

    EXPECT_EQ(LoadGame::GetActiveSceneName(), "Again");
    ASSERT_NE(GameController::InScene(), nullptr);
    GameController& c = MatchApp::controller();
    ASSERT_EQ(c.players.size(), 2u);
    EXPECT_EQ(MatchApp::player(0).playerName, "Ann");
    EXPECT_EQ(MatchApp::player(1).playerName, "Bob");
    EXPECT_FLOAT_EQ(MatchApp::player(1).GetColor().r, record.red[1]);
    EXPECT_EQ(c.gameData->gameMode, 1);
    EXPECT_EQ(MatchApp::FieldOf(0), 0);
    EXPECT_EQ(MatchApp::FieldOf(1), 0);
    EXPECT_EQ(c.activePlayer(), 1) << "Ann began the last match: Bob begins this one";
    EXPECT_EQ(MatchApp::podium(), nullptr);
    EXPECT_TRUE(MatchApp::WaitingForThrow());
}

// Each Play again is begun by the player after the last match's starter, round the table.
TEST(EndOfMatch, PlayAgainHandsTheFirstThrowRoundTheTable)
{
    TempFolder data;
    MatchApp app(data, {});
    app.Play(NumberBoard("Round", 1), Record({"Ann", "Bob", "Cy"}, 0));
    for (int expected : {1, 2, 0, 1}) {
        ASSERT_EQ(MatchApp::controller().starter, (expected + 2) % 3);
        // Whoever throws first walks home: a one-field track.
        PlayToThePodium(app, {1});
        MatchApp::podium()->playAgainButton->Press();
        app.Frames(3);
        ASSERT_NE(GameController::InScene(), nullptr);
        EXPECT_EQ(MatchApp::controller().activePlayer(), expected);
    }
}

TEST(EndOfMatch, TheRateRequestWaitsUntilThePodiumIsLeftAndIsAskedOnce)
{
    TempFolder data;
    MatchApp app(data, {});
    const std::string storeLink = std::exchange(Overseer::storeLink, "market://details?id=test");
    GameData record = Record({"Ann", "Bob"}, 0);
    record.fieldNR = {5, 0};
    app.Play(NumberBoard("Rate", 6), record);
    PlayToThePodium(app, {1});
    MessagePanel& confirm = *Overseer::instance->confirmPanel;
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_FALSE(confirm.gameObject().activeInHierarchy()) << "frame " << frame;
        app.Frames(1);
    }
    app.Confirm(); // back to the menu
    app.Frames(3);
    ASSERT_EQ(LoadGame::GetActiveSceneName(), "CustomizeGame");
    MessagePanel& onMenu = *Overseer::instance->confirmPanel;
    EXPECT_TRUE(onMenu.gameObject().activeInHierarchy());
    EXPECT_EQ(onMenu.message->text, Lang::instance->getString("RateApp"));
    EXPECT_TRUE(Overseer::GetOption(Overseer::GAME_RATED_KEY, false));
    onMenu.declineButton->Press();

    // The next match's end asks nothing.
    app.Play(NumberBoard("Rate", 6), record);
    PlayToThePodium(app, {1});
    app.Confirm();
    app.Frames(3);
    EXPECT_FALSE(Overseer::instance->confirmPanel->gameObject().activeInHierarchy());
    Overseer::storeLink = storeLink;
}

} // namespace

namespace {

// The podium's names on one line at 14 pixels or more in a 1280 x 720 window: a short one
// whole at its largest, the longest a name may be shortened with an ellipsis if it must.
TEST(EndOfMatch, PodiumNamesStayOnOneLineAndReadable)
{
    TempFolder data;
    MatchApp app(data, {.width = 1280, .height = 720});
    const std::string longest = "WWWWWWWWWWWWWWWW";
    GameData record = Record({longest, "Ann"}, 1);
    app.Play(NumberBoard("Names", 1), record);
    PlayToThePodium(app, {1, 1});
    Podium& podium = *MatchApp::podium();
    Canvas::ForceUpdateCanvases();
    for (size_t i = 0; i < 2; ++i) {
        Text& name = *podium.places[i].name;
        const float scale = name.canvas() ? name.canvas()->scaleFactor() : 1;
        SCOPED_TRACE(name.text);
        EXPECT_GE(static_cast<float>(name.fontSize) * scale, 14.0f);
        EXPECT_LE(name.preferredWidth(), name.rectTransform().rect().width + 0.5f) << "on one line";
    }
    EXPECT_EQ(podium.places[1].name->text, "Ann");
    EXPECT_EQ(podium.places[1].name->fontSize, Podium::NAME_LARGEST);
    const std::string& shortened = podium.places[0].name->text;
    EXPECT_TRUE(shortened.ends_with("\u2026")) << shortened;
    EXPECT_TRUE(longest.starts_with(shortened.substr(0, shortened.size() - 3)));
}

} // namespace

namespace {

// Where fingers press, the podium's buttons offer a finger's press area, none over another's,
// on an upright and a sideways phone.
TEST(EndOfMatch, ThePodiumsButtonsFitAFinger)
{
    for (auto [width, height] : {std::pair{390, 844}, std::pair{844, 390}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        TempFolder data;
        MatchApp app(data, {.width = width, .height = height});
        Input::NoteFingerPresses();
        app.Play(NumberBoard("Fingers", 1), Record({"Ann", "Bob"}, 1));
        PlayToThePodium(app, {1, 1});
        app.Frames(60); // the podium's buttons come in after the banner
        const auto widgets = UiSnapshot::VisibleWidgets();
        const std::string stage = std::string(Podium::NAME) + "/Stage/";
        EXPECT_TRUE(std::any_of(widgets.begin(), widgets.end(), [&](const UiSnapshot::Widget& w) {
            return w.path.find(stage) != std::string::npos && w.onTop;
        })) << UiSnapshot::ToJson("", widgets);
        EXPECT_EQ(FingerFaults(widgets), "") << UiSnapshot::ToJson("", widgets);
        // The banner stands below the bar, which is taller for fingers.
        Rect banner;
        ASSERT_TRUE(UiSnapshot::ScreenRectOf(
            *RectTransform::Of(*GameObject::Find(GameOverCelebration::BANNER)), banner));
        for (const auto& w : widgets) {
            if (w.path.starts_with("Canvas/TopBar/")) {
                EXPECT_GE(UiSnapshot::ScreenToWindow(banner, 1).y, w.window.yMax()) << w.path;
            }
        }
    }
}

} // namespace

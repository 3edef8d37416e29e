// Whose turn it is, on the board: at each turn's start the hand-over banner shows the player's
// face and "Ann's turn" for about a second and a half, or until a tap; it never stands in the
// way of the throw; and only the active token wears the turn's ring.
#include "MatchApp.h"

#include "match/Dice.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSnapshot.h"
#include "scenes/HandOverBanner.h"
#include "scenes/PlayerDisc.h"
#include "scenes/TurnRing.h"

namespace {

// Opens a real new match of three from the flags, on the standard board, and reads the banner,
// disc and rings from the live scene.
class HandOverTest : public testing::Test {
  protected:
    // Must stay above the app: members are built in this order, and the app's initializer takes
    // the folder.
    TempFolder data;
    MatchApp app{data, {.players = "Ann,Bob,Cy", .width = 1280, .height = 720}};

    static HandOverBanner& banner()
    {
        return *GameObject::Find(HandOverBanner::NAME)->GetComponent<HandOverBanner>();
    }
    // A banner that is shown but still, or already, fully transparent does not count as seen.
    static bool BannerSeen() { return banner().shown() && banner().group->alpha > 0; }
    static std::string BannerText() { return banner().label->text; }
    // Gives an empty string when the disc has no initial or the initial is switched off.
    static std::string DiscLetter()
    {
        Transform* letter = banner().disc->transform().Find(PlayerDisc::INITIAL);
        return letter && letter->gameObject().activeSelf()
                   ? letter->gameObject().GetComponent<Text>()->text
                   : std::string();
    }
    // One entry for each player in playing order. A ring that is missing, or sits under an
    // inactive parent, counts as off.
    static std::vector<bool> Rings()
    {
        std::vector<bool> on;
        for (size_t i = 0; i < MatchApp::controller().players.size(); ++i) {
            Transform* ring =
                MatchApp::player(static_cast<int>(i)).transform().Find(TurnRing::CHILD);
            on.push_back(ring && ring->gameObject().activeInHierarchy());
        }
        return on;
    }
    // Plays a turn with the die itself, so the number is random and the field may put up a
    // message, which is confirmed. A failed ASSERT here leaves only this helper; the test that
    // called it runs on.
    void FinishTurn()
    {
        MatchApp::diceButton().Press();
        // The swipe has to wait until the die reports that it is ready.
        ASSERT_TRUE(app.RunUntil([] { return MatchApp::controller().dice->isReady(); }));
        MatchApp::controller().dice->SwipeAtRandom();
        ASSERT_TRUE(app.RunUntil([] { return !MatchApp::controller().dice->enabled(); }));
        if (app.UntilTurnEndsOrMessage()) app.Confirm();
        ASSERT_TRUE(
            app.RunUntil([] { return MatchApp::WaitingForThrow() && MatchApp::Settled(); }));
    }
};

TEST_F(HandOverTest, EachTurnIsHandedOverByNameAndFaceForAboutASecondAndAHalf)
{
    app.Frames(2);
    ASSERT_TRUE(BannerSeen());
    EXPECT_EQ(BannerText(), "Ann\u2019s turn");
    EXPECT_EQ(DiscLetter(), "A") << "no photo: the initial on the player's colour";
    EXPECT_EQ(banner().disc->color, MatchApp::player(0).GetColor());
    EXPECT_EQ(Rings(), (std::vector<bool>{true, false, false}));

    // Starts at 2 for the frames already run. At 20 frames a second the bounds below mean 26 to 40
    // frames, and the cap of 200 ends the loop if the banner never goes.
    int frames = 2;
    while (banner().shown() && frames < 200) {
        app.Frames(1);
        ++frames;
    }
    const float seconds = frames * MatchApp::FRAME;
    EXPECT_GE(seconds, 1.3f);
    EXPECT_LE(seconds, 2.0f);

    FinishTurn();
    EXPECT_EQ(MatchApp::controller().activePlayer(), 1);
    app.Frames(1);
    EXPECT_TRUE(BannerSeen());
    EXPECT_EQ(BannerText(), "Bob\u2019s turn");
    EXPECT_EQ(DiscLetter(), "B");
    EXPECT_EQ(Rings(), (std::vector<bool>{false, true, false}));
}

TEST_F(HandOverTest, TheBannerNeverStandsInTheWayOfTheThrowAndATapSendsItAway)
{
    app.Frames(4);
    ASSERT_TRUE(BannerSeen());
    Rect button;
    ASSERT_TRUE(
        UiSnapshot::ScreenRectOf(*RectTransform::Of(MatchApp::diceButton().gameObject()), button));
    EXPECT_TRUE(UiSnapshot::Reaches(MatchApp::diceButton(), button.center()));

    // The press that throws is the tap that sends the banner away.
    const Vector2 at = button.center();
    // Goes through the pointer input instead of Button::Press, so anything lying over the button
    // would catch the tap. Press and release each get a frame of their own.
    app.input().MouseMove(at);
    app.input().MouseDown(at);
    app.Frames(1);
    app.input().MouseUp(at);
    app.Frames(1);
    EXPECT_FALSE(MatchApp::diceButton().interactable) << "the press reached the dice button";
    // The cast drops the fraction and the 1 makes up for it: a fade of 4.4 frames would be given
    // 5.
    app.Frames(static_cast<int>(HandOverBanner::FADE_SECONDS / MatchApp::FRAME) + 1);
    EXPECT_FALSE(banner().shown()) << "long before its time was up";
}

} // namespace

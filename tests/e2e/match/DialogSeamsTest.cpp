// Where the board's dialogs meet Back, the language buttons and a resumed match: Back acts on the
// dialog on top only and a question it opens is seen over the message; the language buttons
// stay in reach over a task and the task reads in the new language at once; the coach line
// stays away once someone of the match has thrown, also after Continue.
#include "MatchApp.h"

#include "platform/core/Screen.h"
#include "platform/ui/DialogStack.h"
#include "platform/ui/UiSnapshot.h"
#include "services/Lang.h"

namespace {

class DialogSeamsTest : public testing::Test {
  protected:
    TempFolder data;
    std::unique_ptr<MatchApp> app = std::make_unique<MatchApp>(
        data, MatchApp::Flags{.players = "Ann,Bob", .width = 1280, .height = 720});

    void Key(KeyCode key)
    {
        app->input().KeyDown(key);
        app->Frames(1);
        app->input().KeyUp(key);
        app->Frames(2);
    }
    // The widget of that path as the screen shows it; fails when it is not there.
    static UiSnapshot::Widget Shown(const std::string& path)
    {
        for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets())
            if (w.path == path) return w;
        ADD_FAILURE() << path << " is not on screen";
        return {};
    }
    // Clicks a widget where the screen shows it, as a player would: only when nothing covers it.
    void ClickShown(const std::string& path)
    {
        const UiSnapshot::Widget w = Shown(path);
        ASSERT_TRUE(w.onTop) << path << " is covered";
        const Vector2 at{w.centre().x, static_cast<float>(Screen::height()) - w.centre().y};
        app->input().MouseMove(at);
        app->input().MouseDown(at);
        app->Frames(1);
        app->input().MouseUp(at);
        app->Frames(2);
    }
    static bool Open(const Ref<MessagePanel>& panel)
    {
        return panel && panel->gameObject().activeInHierarchy();
    }
    // Ann lands on field 2, a task ("compliment the player on your left").
    void LandOnATask()
    {
        app->Frames(1);
        app->Throw(2);
        ASSERT_TRUE(app->UntilTurnEndsOrMessage());
        ASSERT_EQ(MatchApp::MessageText(), Lang::instance->getString("TaskCompliment"));
    }
};

TEST_F(DialogSeamsTest, BackOverATaskAsksAboveItAndTheTaskStays)
{
    LandOnATask();
    Overseer& overseer = *Overseer::instance;
    Key(KeyCode::Escape);
    ASSERT_NE(DialogStack::Top(), nullptr);
    ASSERT_EQ(DialogStack::Top()->gameObject().name(), "MatchMenu")
        << "Back over a task opens the match's menu";
    EXPECT_TRUE(Open(overseer.messagePanel)) << "the task stays";
    // Seen: the menu's buttons are on top, the task's button under it.
    EXPECT_TRUE(Shown("Canvas/Dialogs/MatchMenu/Card/Resume").onTop);
    EXPECT_FALSE(Shown("Canvas/Dialogs/MessagePanel/Card/Accept").onTop);

    Key(KeyCode::Escape); // Back on the menu resumes
    EXPECT_EQ(DialogStack::Top(), DialogStack::Find("MessagePanel"));
    ASSERT_TRUE(Open(overseer.messagePanel));
    EXPECT_TRUE(Shown("Canvas/Dialogs/MessagePanel/Card/Accept").onTop);
    ClickShown("Canvas/Dialogs/MessagePanel/Card/Accept");
    EXPECT_FALSE(Open(overseer.quitPanel)) << "nothing pops up after Done";
    EXPECT_TRUE(app->RunUntil([] { return MatchApp::controller().activePlayer() == 1; }));
}

TEST_F(DialogSeamsTest, BackOverSettingsClosesSettingsAndAsksNothing)
{
    app->Frames(1);
    ClickShown("Canvas/TopBar/Settings");
    GameObject* settings = GameObject::Find("SettingsPanel");
    ASSERT_TRUE(settings && settings->activeInHierarchy());
    Key(KeyCode::Escape);
    EXPECT_FALSE(settings->activeInHierarchy());
    EXPECT_FALSE(Open(Overseer::instance->quitPanel));
}

TEST_F(DialogSeamsTest, TheLanguageSwitchesOverATaskAndTheTaskReadsInIt)
{
    LandOnATask();
    ClickShown("Canvas/TopBar/Polish");
    EXPECT_EQ(Lang::instance->languageSet, "Polish");
    EXPECT_EQ(MatchApp::MessageText(), Lang::instance->getString("TaskCompliment"));
    EXPECT_EQ(MatchApp::MessageButtonText(), "Zrobione!");
    EXPECT_TRUE(Open(Overseer::instance->messagePanel));
}

TEST_F(DialogSeamsTest, TheCoachLineStaysAwayInAResumedMatchSomeoneHasThrownIn)
{
    app->Frames(1);
    app->Throw(1);
    ASSERT_FALSE(app->UntilTurnEndsOrMessage());
    Overseer::FlushSaves();
    app.reset();
    MatchApp resumed(data, {.resume = true, .width = 1280, .height = 720});
    resumed.Frames(2);
    ASSERT_EQ(MatchApp::controller().activePlayer(), 1);
    GameObject* coach = MatchApp::controller().coachLine.get();
    EXPECT_FALSE(coach && coach->activeInHierarchy());
}

} // namespace

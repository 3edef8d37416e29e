// Adverts through the platform's client: asked for on the way to a match and back to the menu,
// never holding the scene change up.
#include "ServicesApp.h"

#include "platform/system/AdsClient.h"
#include "platform/system/File.h"
#include "platform/system/PlaceholderAdsClient.h"
#include "platform/ui/DialogStack.h"
#include "services/LoadGame.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"

#include <gtest/gtest.h>

namespace {

TEST(Adverts, TheClientIsStartedOnceWithTheGamesSetting)
{
    DataFolder data;
    ServicesApp app(data, {.ads = "placeholder"});
    AdsClient& client = AdsClient::Get();
    EXPECT_TRUE(client.initializeCalled());
    EXPECT_FALSE(client.testMode());
    app.LoadAndSettle(ServicesApp::BOARD); // its copy of the app object finds the client started
    app.LoadAndSettle("CustomizeGame");
    EXPECT_EQ(LinesContaining("Advertising client started"), 1u); // one warning: no game id set
}

TEST(Adverts, NotReadyYetLogsAnErrorAndTheSceneStillLoads)
{
    DataFolder data;
    ServicesApp app(data, {.ads = "placeholder"});
    ASSERT_FALSE(AdsClient::Get().isInitialized());
    LoadGame::LoadScene(ServicesApp::BOARD, true);
    app.Frames(1);
    EXPECT_EQ(LoadGame::GetActiveSceneName(), ServicesApp::BOARD);
    EXPECT_EQ(AdsClient::Get().advertsShown(), 0);
    EXPECT_EQ(Log::Count("No advert shown: the advertising service is not initialised"), 1u);
    EXPECT_TRUE(File::Exists(data / "Options.dat"));
}

TEST(Adverts, ReadyShowsTheCardOverTheNextScene)
{
    DataFolder data;
    ServicesApp app(data, {.ads = "placeholder"});
    app.Frames(90);
    ASSERT_TRUE(AdsClient::Get().isInitialized());
    LoadGame::LoadScene(ServicesApp::BOARD, true);
    app.Frames(2);
    EXPECT_EQ(LoadGame::GetActiveSceneName(), ServicesApp::BOARD);
    EXPECT_EQ(AdsClient::Get().advertsShown(), 1);
    EXPECT_TRUE(AdsClient::Get().isShowing());

    // Back to the menu after a match: another advert.
    static_cast<PlaceholderAdsClient&>(AdsClient::Get()).closeButton()->Press();
    app.Frames(1);
    LoadGame::Menu();
    app.Frames(2);
    EXPECT_EQ(LoadGame::GetActiveScene(), 0);
    EXPECT_EQ(AdsClient::Get().advertsShown(), 2);
}

// The advert is the top dialog over the new scene: Back closes it and asks nothing.
TEST(Adverts, BackClosesTheAdvertAndAsksNothing)
{
    DataFolder data;
    ServicesApp app(data, {.ads = "placeholder"});
    app.Frames(90);
    ASSERT_TRUE(AdsClient::Get().isInitialized());
    LoadGame::LoadScene(ServicesApp::BOARD, true);
    app.Frames(2);
    ASSERT_TRUE(AdsClient::Get().isShowing());
    ASSERT_NE(DialogStack::Top(), nullptr);
    app.PressBackKey();
    app.Frames(1);
    EXPECT_FALSE(AdsClient::Get().isShowing());
    EXPECT_FALSE(Overseer::instance->quitPanel->gameObject().activeInHierarchy());
    EXPECT_EQ(LoadGame::GetActiveSceneName(), ServicesApp::BOARD);
}

TEST(Adverts, LoadSceneWithoutAnAdvertAsksForNone)
{
    DataFolder data;
    ServicesApp app(data, {.ads = "placeholder"});
    app.Frames(90);
    LoadGame::LoadScene(ServicesApp::BOARD, false);
    app.Frames(1);
    EXPECT_EQ(AdsClient::Get().advertsShown(), 0);
}

} // namespace

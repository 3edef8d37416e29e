/*
 * Covers link opening in a headless run and the ads client that shows nothing. Both leave traces
 * that a test can read: LinkOpener keeps a list of requests, while NoAdsClient counts its adverts
 * and writes to the log. That list, the headless flag and the log are shared statics, so the tests
 * clear them just before the step they measure.
 */
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/system/AdsClient.h"
#include "platform/system/LinkOpener.h"
#include "platform/system/NoAdsClient.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkOpener, HeadlessRunRecordsWithoutOpening)
{
    Log::SetEcho(false);
    Application::SetHeadless(true);
    LinkOpener::ClearRequested();
    EXPECT_TRUE(LinkOpener::Open("market://details?id=com.Quillfarrow.Ombrelune"));
    EXPECT_FALSE(LinkOpener::Open(""));
    // The refused request is recorded too, and the list keeps the order of the calls.
    EXPECT_EQ(LinkOpener::requested(),
              (std::vector<std::string>{"market://details?id=com.Quillfarrow.Ombrelune", ""}));
    Application::SetHeadless(false);
}

TEST(NoAdsClient, ReadyOnceStartedAndShowIsOneLogLine)
{
    Log::SetEcho(false);
    Engine engine;
    auto& client = engine.AddSubsystem<NoAdsClient>("game-1234");
    // Adding the subsystem is enough to make it the client that AdsClient::Get returns, even
    // before Initialize.
    EXPECT_EQ(&AdsClient::Get(), &client);
    EXPECT_EQ(client.configuredGameId(), "game-1234");
    EXPECT_FALSE(client.isInitialized());

    Log::Clear();
    client.Show();
    EXPECT_EQ(client.advertsShown(), 0);
    EXPECT_TRUE(Log::Contains("not ready", LogLevel::Warning));

    client.Initialize("game-1234", false);
    EXPECT_TRUE(client.isInitialized());
    EXPECT_EQ(client.gameId(), "game-1234");
    EXPECT_FALSE(client.testMode());
    client.Initialize("other", true); // started once only
    EXPECT_EQ(client.gameId(), "game-1234");

    // Drops the lines written so far, so that the count of one below belongs to Show alone.
    Log::Clear();
    client.Show();
    EXPECT_EQ(client.advertsShown(), 1);
    EXPECT_EQ(Log::Lines().size(), 1u);
    EXPECT_FALSE(client.isShowing());
}

TEST(NoAdsClient, NeedsNoGameIdSoStartsWithoutAWarning)
{
    Log::SetEcho(false);
    Engine engine;
    auto& client = engine.AddSubsystem<NoAdsClient>();
    Log::Clear();
    client.Initialize("", false);
    EXPECT_TRUE(client.isInitialized());
    EXPECT_TRUE(Log::Lines().empty());
}

} // namespace

/*
 * Follows one placeholder advert from start-up to closing, driven frame by frame. The client
 * becomes ready some time after Initialize, Show then puts up a card as a game object, and the
 * card's own button takes it down. Two small scenes are registered so that a scene change can
 * happen while the card is up.
 */
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/system/PlaceholderAdsClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaceholderAdsClient, ReadyAMomentAfterStartThenShowsACardUntilClosed)
{
    Log::SetEcho(false);
    // A fixed step makes the waiting exact: the 11 frames run below are 1.1 seconds of engine
    // time, whatever the speed of the machine.
    Engine engine{Engine::Settings{.fixedFrameSeconds = 0.1f}};
    SceneManager::Register("Menu", [] { GameObject::Create("MenuThing"); });
    SceneManager::Register("Board", [] { GameObject::Create("BoardThing"); });
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    auto& ads = engine.AddSubsystem<PlaceholderAdsClient>("id-from-settings");
    EXPECT_EQ(&AdsClient::Get(), &ads);

    ads.Initialize(ads.configuredGameId(), false);
    EXPECT_FALSE(ads.isInitialized()); // right after start: not yet
    ads.Show();
    EXPECT_FALSE(ads.isShowing());
    engine.RunFrames(11);
    ASSERT_TRUE(ads.isInitialized());

    ads.Show();
    ASSERT_TRUE(ads.isShowing());
    GameObject* card = GameObject::Find("Advertisement");
    ASSERT_NE(card, nullptr);
    bool titled = false;
    for (Text* t : card->GetComponentsInChildren<Text>())
        titled |= t->text == PlaceholderAdsClient::CARD_TEXT;
    EXPECT_TRUE(titled);
    // A Show while a card is up is dropped and not counted, so the total stays at 1.
    ads.Show(); // one card at a time
    EXPECT_EQ(ads.advertsShown(), 1);

    // The navigation goes on under the card: it stays over the next scene.
    ASSERT_TRUE(engine.LoadSceneNow("Board"));
    engine.RunFrame();
    EXPECT_TRUE(ads.isShowing());
    EXPECT_NE(GameObject::Find("BoardThing"), nullptr);

    ASSERT_NE(ads.closeButton(), nullptr);
    ads.closeButton()->Press();
    // The checks wait for a frame after the press, so the card need not vanish inside Press
    // itself.
    engine.RunFrame();
    EXPECT_FALSE(ads.isShowing());
    EXPECT_EQ(GameObject::Find("Advertisement"), nullptr);
}

} // namespace

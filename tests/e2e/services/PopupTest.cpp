// Popups at a steady 60 frames a second: fade in, hold, fade out, then off or gone.
#include "ServicesApp.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/DialogSet.h"
#include "services/Overseer.h"
#include "services/Popup.h"

#include <gtest/gtest.h>

namespace {

// One popup under a canvas named "Canvas", in a bare engine at 60 frames a second.
class PopupScene : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        {
            Engine::BuildScope scope;
            Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
            Transform* dialogs =
                &UiBuilder::CreateRect(&canvas->transform(), "Dialogs", UiPlacement::Stretch())
                     ->transform();
            popup = DialogSet::BuildPopup(*dialogs);
        }
        engine.RunFrames(1); // a frame has passed: the next fade step sees 1/60 s
    }

    float Alpha() const { return popup->image->color.a; }

    // Frames until the predicate holds (at most limit).
    template <class Pred> int FramesUntil(Pred done, int limit = 600)
    {
        int frames = 0;
        while (!done() && frames < limit) {
            engine.RunFrame();
            ++frames;
        }
        return frames;
    }

    // Measures one run from switching the popup on: frames of fade-in, of hold, of fade-out.
    struct Phases {
        int in, hold, out;
    };
    Phases Run()
    {
        popup->gameObject().SetActive(true);
        Phases p{};
        p.in = FramesUntil([&] { return Alpha() == 1; });
        p.hold = FramesUntil([&] { return Alpha() < 1; });
        p.out = FramesUntil(
            [&] { return !popup || !popup->gameObject().activeSelf() || Alpha() == 0; });
        return p;
    }

    Engine engine{Engine::Settings{.fixedFrameSeconds = 1.0f / 60.0f}};
    Ref<Popup> popup;
};

TEST_F(PopupScene, StartsInvisible)
{
    EXPECT_FALSE(popup->gameObject().activeSelf());
    popup->gameObject().SetActive(true);
    // Woken on its first showing: both graphics start from nothing.
    EXPECT_LT(Alpha(), 0.1f);
    EXPECT_LT(popup->message->color.a, 0.1f);
}

TEST_F(PopupScene, FadesInHoldsFadesOutAndSwitchesOff)
{
    popup->showTime = 1;
    Phases p = Run();
    // Each fade closes a twelfth of the way per frame: 35 steps reach 0.95, then the snap.
    EXPECT_NEAR(p.in, 35, 1);
    EXPECT_NEAR(p.hold, 60, 2);
    EXPECT_NEAR(p.out, 35, 1);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_EQ(popup->message->color.a, 0);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(popup->gameObject().isDestroyPending());
}

TEST_F(PopupScene, HoldFollowsShowTime)
{
    for (float seconds : {0.5f, 2.0f}) {
        popup->showTime = seconds;
        Phases p = Run();
        EXPECT_NEAR(p.hold, seconds * 60, 2) << seconds;
    }
}

TEST_F(PopupScene, ADestroyingPopupIsGoneAfterOneRun)
{
    popup->destroy = true;
    popup->showTime = 0.25f;
    Run();
    engine.RunFrames(1);
    EXPECT_FALSE(popup);
    EXPECT_EQ(GameObject::Find("Popup"), nullptr);
}

TEST_F(PopupScene, ShowPopupSetsTheTextAndLaysItOverTheCanvas)
{
    popup->gameObject().SetActive(true);
    popup->ShowPopup("Hi there");
    EXPECT_EQ(popup->message->text, "Hi there");
    EXPECT_EQ(popup->transform().parent(), &GameObject::Find("Canvas")->transform());
}

// ---------------------------------------------------------------- through the supervisor

TEST(OverseerPopup, ANewMessageWhileShowingHoldsAgainForItsFullTime)
{
    DataFolder data;
    ServicesApp app(data);
    ASSERT_TRUE(app.opened);
    app.Frames(1);
    Overseer& overseer = *Overseer::instance;
    Popup* popup = overseer.popup.get();
    ASSERT_NE(popup, nullptr);

    overseer.ShowPopup("First", 1);
    EXPECT_EQ(popup->message->text, "First");
    app.Frames(36 + 30); // faded in and half way through the hold
    ASSERT_EQ(popup->image->color.a, 1);

    overseer.ShowPopup("Second", 1);
    EXPECT_EQ(popup->message->text, "Second");
    int visible = 0;
    while (popup->gameObject().activeSelf() && popup->image->color.a == 1 && visible < 300) {
        app.Frames(1);
        ++visible;
    }
    // Already fully visible: no fade-in, a whole new second of hold.
    EXPECT_NEAR(visible, 60, 2);
    app.Frames(40);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

} // namespace

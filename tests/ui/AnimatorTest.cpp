/*
 * Drives the animator's state machine one fixed frame at a time and watches the state name and the
 * button's scale. AnimatorScene sets up an idle state and a looping pulse joined by one bool, and
 * the second test adds a one-shot clip on top. Parameters are set between frames, and the
 * transition they cause is seen after the next frame has run.
 */
#include "platform/system/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AnimatorScene {
    // Members are built in the order they are declared, so the engine exists before the button is
    // created and outlives the two pointers.
    Engine engine{Engine::Settings{.fixedFrameSeconds = 0.1f}};
    GameObject* button = GameObject::Create("Dice Button");
    Animator* animator = button->AddComponent<Animator>();
    AnimatorScene()
    {
        Log::SetEcho(false);
        animator->AddBool("Pulse");
        animator->AddState(AnimationClip::Still("Idle"));
        animator->AddState(AnimationClip::ScalePulse("Pulse", 0.8f, 1.0f, 1.2f));
        animator->AddTransition("Idle", "Pulse", {AnimatorCondition::If("Pulse")});
        // Each direction tests the opposite value of the same bool, so with either value one state
        // is stable and the two cannot alternate.
        animator->AddTransition("Pulse", "Idle", {AnimatorCondition::IfNot("Pulse")});
    }
    float scale() const { return button->transform().localScale().x; }
};

TEST(Animator, PulseFollowsItsBool)
{
    AnimatorScene s;
    s.engine.RunFrames(3);
    EXPECT_EQ(s.animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(s.scale(), 1);
    s.animator->SetBool("Pulse", true);
    s.engine.RunFrame();
    EXPECT_EQ(s.animator->currentStateName(), "Pulse");
    // Both start outside the range of the pulse, so the first sample replaces them.
    float lowest = 10, highest = 0;
    // Eight frames of 0.1 seconds make one full 0.8 second pulse, enough to meet both the largest
    // and the smallest scale.
    for (int i = 0; i < 8; ++i) {
        s.engine.RunFrame();
        lowest = std::min(lowest, s.scale());
        highest = std::max(highest, s.scale());
    }
    EXPECT_NEAR(highest, 1.2f, 0.01f) << "breathes up to the largest scale";
    EXPECT_NEAR(lowest, 1.0f, 0.05f);
    EXPECT_GT(s.animator->normalizedTime(), 1) << "a looping clip runs on";
    s.animator->SetBool("Pulse", false);
    s.engine.RunFrame();
    EXPECT_EQ(s.animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(s.scale(), 1) << "back at rest";
}

TEST(Animator, TriggerPlaysAOneShotOnceFromAnyState)
{
    AnimatorScene s;
    std::string seen;
    s.animator->AddTrigger("GameOver");
    // The callback leaves a trace of its samples. At 0.1 second steps the times 0 to 0.4 give five
    // dots and 0.5 gives "end;", which is the string expected below.
    s.animator->AddState(
        {"GameOver", 0.5f, false, [&](GameObject&, float t) { seen += t >= 0.5f ? "end;" : "."; }});
    s.animator->AddState(AnimationClip::Still("Over", {0, 0, 0}));
    s.animator->AddAnyStateTransition("GameOver", {AnimatorCondition::If("GameOver")});
    // This transition has no condition; an exit time of 1 means one full play of the clip.
    s.animator->AddTransition(
        {.from = "GameOver", .to = "Over", .hasExitTime = true, .exitTime = 1});
    // The pulse is running when the trigger fires, which shows that the any-state transition can
    // interrupt a state other than the first.
    s.animator->SetBool("Pulse", true);
    s.engine.RunFrames(2);
    s.animator->SetTrigger("GameOver");
    s.engine.RunFrame();
    EXPECT_EQ(s.animator->currentStateName(), "GameOver");
    EXPECT_FALSE(s.animator->GetBool("GameOver")) << "the transition used the trigger up";
    s.engine.RunFrames(10);
    EXPECT_EQ(s.animator->currentStateName(), "Over") << "the one-shot moved on when it ended";
    EXPECT_EQ(seen, ".....end;") << "sampled from its start to its end, once";
    // Zero is the scale given to the "Over" clip, so the new state is applied to the object and
    // not just named.
    EXPECT_FLOAT_EQ(s.scale(), 0);
}

TEST(Animator, UnknownNamesAreLoggedAndChangeNothing)
{
    AnimatorScene s;
    Log::Clear();
    s.animator->SetBool("Pulsee", true);
    s.animator->SetTrigger("Pulse"); // a bool, not a trigger
    s.animator->Play("Nowhere");
    EXPECT_TRUE(Log::Contains("no bool parameter 'Pulsee'", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("no trigger parameter 'Pulse'", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("no state 'Nowhere'", LogLevel::Warning));
    s.engine.RunFrames(2);
    EXPECT_EQ(s.animator->currentStateName(), "Idle");
}

} // namespace

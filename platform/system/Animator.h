// The animation state machine: named bool and trigger parameters, states that play clips
// written in code, and transitions on parameter conditions (or when a one-shot clip ends).
//
//   animator->AddBool("Pulse");
//   animator->AddState(AnimationClip::Still("Idle"));
//   animator->AddState(AnimationClip::ScalePulse("Pulse", 0.8f, 1.0f, 1.12f));
//   animator->AddTransition("Idle", "Pulse", {AnimatorCondition::If("Pulse")});
//   animator->AddTransition("Pulse", "Idle", {AnimatorCondition::IfNot("Pulse")});
//   animator->SetBool("Pulse", true);
//
// The first state added is the default. The machine steps after every Update (before the
// LateUpdates of other components): transitions are checked, then the state's clip is
// sampled at its time.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class AnimationClip {
  public:
    // Sets the animated values of the target (the animator's object) at a time in seconds.
    using Sampler = std::function<void(GameObject& target, float seconds)>;

    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop, Sampler sampler)
        : clipName(std::move(name)), seconds(length > 0 ? length : 0), looping(loop),
          sample(std::move(sampler))
    {
    }

    const std::string& name() const { return clipName; }
    float length() const { return seconds; }
    bool isLooping() const { return looping; }
    void Sample(GameObject& target, float time) const
    {
        if (sample) sample(target, time);
    }

    // Holds the object's local scale at `scale` (a rest pose).
    static AnimationClip Still(std::string name, Vector3 scale = Vector3::one());
    // Local scale breathing from minScale to maxScale and back once per period, looping.
    static AnimationClip ScalePulse(std::string name, float period, float minScale, float maxScale);

  private:
    std::string clipName;
    float seconds = 0;
    bool looping = false;
    Sampler sample;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot }; // If: bool true or trigger set; IfNot: bool false
    std::string parameter;
    Mode mode = Mode::If;

    static AnimatorCondition If(std::string p) { return {std::move(p), Mode::If}; }
    static AnimatorCondition IfNot(std::string p) { return {std::move(p), Mode::IfNot}; }
};

struct AnimatorTransition {
    std::string from; // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the state's normalized time reaches it
    // (1 = the clip's end); without conditions it then fires on its own.
    bool hasExitTime = false;
    float exitTime = 1;
};

class Animator final : public Component {
  public:
    float speed = 1;

    // Parameters. Unknown names log a warning and do nothing.
    void AddBool(std::string_view name, bool initial = false);
    void AddTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition that needs it fires (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // States and transitions. A state's name is its clip's name.
    void AddState(AnimationClip clip);
    void AddTransition(AnimatorTransition transition);
    void AddTransition(std::string from, std::string to, std::vector<AnimatorCondition> conditions);
    void AddAnyStateTransition(std::string to, std::vector<AnimatorCondition> conditions);
    // Jumps to a state at its start.
    void Play(std::string_view state);

    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    // Time in the current state over its clip's length (past 1 once a one-shot has ended).
    float normalizedTime() const;
    float stateTime() const { return timeInState; }

    // One step of the machine: transitions, time, sampling (the engine calls it every frame).
    void Step(float deltaSeconds);

    int ExecutionOrder() const override { return -100; }

  private:
    struct Parameter {
        std::string name;
        bool isTrigger = false;
        bool value = false;
    };
    struct State {
        AnimationClip clip;
    };
    void LateUpdate() override;
    void Start() override;
    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    int StateIndex(std::string_view name) const;
    bool Ready(const AnimatorTransition& t) const;
    void Fire(const AnimatorTransition& t);
    void Enter(int state);

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<AnimatorTransition> transitions;
    int current = -1;
    float timeInState = 0;
    bool sampled = false;
};

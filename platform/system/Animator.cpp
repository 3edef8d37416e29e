/*
 * Runs a state machine that drives an object through clips. Step does the work each frame: it
 * picks the first transition that is ready, fires it or else moves time on, then samples the
 * current clip. Ready reads the parameters without changing them, while Fire uses up the triggers.
 * Enter is the one place that changes the current state, and by clearing the sampled flag it makes
 * the first sample of a state fall at time 0. States are looked up by name but held by index.
 */
#include "platform/system/Animator.h"

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <cmath>

AnimationClip AnimationClip::Still(std::string name, Vector3 scale)
{
    return {std::move(name), 0, false,
            [scale](GameObject& target, float) { target.transform().SetLocalScale(scale); }};
}

AnimationClip AnimationClip::ScalePulse(std::string name, float period, float minScale,
                                        float maxScale)
{
    // A period of zero or less becomes one second, since the sampler divides by it.
    period = period > 0 ? period : 1;
    return {std::move(name), period, true, [=](GameObject& target, float t) {
                // A smooth breath: rest at the ends, fastest in the middle.
                float phase = 0.5f - 0.5f * std::cos(2 * Mathf::PI * t / period);
                // With a period of 0.8 and scales from 1 to 1.12, t = 0.2 gives phase 0.5 and
                // scale 1.06, and t = 0.4 gives phase 1 and scale 1.12.
                float s = minScale + (maxScale - minScale) * phase;
                target.transform().SetLocalScale({s, s, 1});
            }};
}

Animator::Parameter* Animator::Find(std::string_view name)
{
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name) const
{
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::AddBool(std::string_view name, bool initial)
{
    // Adding a name again resets its value and turns a trigger of that name into a bool, so names
    // stay unique.
    if (Parameter* p = Find(name))
        *p = {std::string(name), false, initial};
    else
        parameters.push_back({std::string(name), false, initial});
}

void Animator::AddTrigger(std::string_view name)
{
    if (Parameter* p = Find(name))
        *p = {std::string(name), true, false};
    else
        parameters.push_back({std::string(name), true, false});
}

bool Animator::HasParameter(std::string_view name) const
{
    return Find(name) != nullptr;
}

void Animator::SetBool(std::string_view name, bool value)
{
    Parameter* p = Find(name);
    if (!p || p->isTrigger) {
        Log::Warning("Animator on '" + gameObject().name() + "': no bool parameter '" +
                     std::string(name) + "'");
        return;
    }
    p->value = value;
}

bool Animator::GetBool(std::string_view name) const
{
    // An unknown name reads as false, and a trigger reads as true while it is set.
    const Parameter* p = Find(name);
    return p && p->value;
}

void Animator::SetTrigger(std::string_view name)
{
    Parameter* p = Find(name);
    if (!p || !p->isTrigger) {
        Log::Warning("Animator on '" + gameObject().name() + "': no trigger parameter '" +
                     std::string(name) + "'");
        return;
    }
    p->value = true;
}

void Animator::ResetTrigger(std::string_view name)
{
    if (Parameter* p = Find(name); p && p->isTrigger) p->value = false;
}

void Animator::AddState(AnimationClip clip)
{
    // Replacing a clip in place keeps its index, so current still points at the same state.
    int existing = StateIndex(clip.name());
    if (existing >= 0)
        states[existing].clip = std::move(clip);
    else
        states.push_back({std::move(clip)});
}

void Animator::AddTransition(AnimatorTransition t)
{
    transitions.push_back(std::move(t));
}

void Animator::AddTransition(std::string from, std::string to,
                             std::vector<AnimatorCondition> conditions)
{
    AddTransition({std::move(from), std::move(to), std::move(conditions)});
}

void Animator::AddAnyStateTransition(std::string to, std::vector<AnimatorCondition> conditions)
{
    AddTransition({{}, std::move(to), std::move(conditions)});
}

int Animator::StateIndex(std::string_view name) const
{
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].clip.name() == name) return static_cast<int>(i);
    return -1;
}

void Animator::Play(std::string_view state)
{
    int i = StateIndex(state);
    if (i < 0) {
        Log::Warning("Animator on '" + gameObject().name() + "': no state '" + std::string(state) +
                     "'");
        return;
    }
    Enter(i);
}

const std::string& Animator::currentStateName() const
{
    static const std::string none;
    return current >= 0 ? states[current].clip.name() : none;
}

float Animator::normalizedTime() const
{
    if (current < 0) return 0;
    float len = states[current].clip.length();
    // Not wrapped for loops: 2.0 seconds into a 0.8 second loop gives 2.5. A clip of no length
    // counts as ended, so an exit time of 1 is met at once.
    return len > 0 ? timeInState / len : 1;
}

void Animator::Enter(int state)
{
    current = state;
    timeInState = 0;
    sampled = false;
}

bool Animator::Ready(const AnimatorTransition& t) const
{
    if (current < 0) return false;
    if (!t.from.empty() && t.from != states[current].clip.name()) return false;
    // From any state: not into the state it is already in, or a trigger would restart it forever.
    if (t.from.empty() && t.to == states[current].clip.name() && t.conditions.empty()) return false;
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    // With neither a condition nor an exit time nothing would hold the transition back, so it does
    // not fire.
    if (!t.hasExitTime && t.conditions.empty()) return false;
    for (const auto& c : t.conditions) {
        const Parameter* p = Find(c.parameter);
        // An unknown parameter counts as off: it blocks If and passes IfNot.
        bool on = p && p->value;
        if (c.mode == AnimatorCondition::Mode::If ? !on : on) return false;
    }
    return true;
}

void Animator::Fire(const AnimatorTransition& t)
{
    // Triggers are cleared before the target is looked up, so a transition to a missing state uses
    // them up too. Bools keep their value.
    for (const auto& c : t.conditions)
        if (Parameter* p = Find(c.parameter); p && p->isTrigger) p->value = false;
    int to = StateIndex(t.to);
    if (to < 0) {
        Log::Warning("Animator on '" + gameObject().name() + "': transition to a missing state '" +
                     t.to + "'");
        return;
    }
    Enter(to);
}

void Animator::Start()
{
    if (current < 0 && !states.empty()) Enter(0);
}

void Animator::Step(float dt)
{
    if (current < 0) {
        if (states.empty()) return;
        Enter(0);
    }
    // Any-state transitions first, then the current state's, each in the order added; one per step.
    const AnimatorTransition* chosen = nullptr;
    for (const auto& t : transitions)
        if (t.from.empty() && Ready(t)) {
            chosen = &t;
            break;
        }
    if (!chosen)
        for (const auto& t : transitions)
            if (!t.from.empty() && Ready(t)) {
                chosen = &t;
                break;
            }
    // Time moves only if no transition fired and the state has been sampled once, so a newly
    // entered state shows its time 0 first.
    if (chosen)
        Fire(*chosen);
    else if (sampled)
        timeInState += dt * speed;

    const AnimationClip& clip = states[current].clip;
    float t = timeInState;
    // A loop of 0.8 seconds at time 2.0 is sampled at 0.4, and a one-shot stays at its end. A clip
    // of no length gets the raw time, as fmod by zero would give NaN.
    if (clip.length() > 0)
        t = clip.isLooping() ? std::fmod(timeInState, clip.length()) : std::min(t, clip.length());
    clip.Sample(gameObject(), t);
    sampled = true;
}

void Animator::LateUpdate()
{
    Step(Time::deltaTime());
}

/*
 * Takes components from attachment to destruction and advances the world one frame at a time. A
 * component passes through Wake, Enable and RunStarts before Walk calls its steps, and its raw
 * pointer sits in sorted lists and queues until ForgetComponent removes it. QueueDestroy only
 * marks an object; FlushDestroys releases it at the end of a frame, around a scene load and at
 * teardown. Times kept from one turn (allowedRest, lastPresent, presentDue) shape the clock and
 * pacing of the next.
 */
#include "platform/core/Engine.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <thread>
#include <utility>

namespace {
Engine* currentEngine = nullptr;

} // namespace

Engine::Engine(Settings s) : settings(s)
{
    assert(!currentEngine && "one engine at a time");
    currentEngine = this;
    StaticState::ResetAll();
    Time::state = {};
    Time::SetFixedDeltaTime(settings.fixedStepSeconds);
    lastFrameStart = lastPresent = presentDue = Now();
}

Engine::~Engine()
{
    // Tear the world down in order: every object gets its OnDisable and OnDestroy.
    scheduler.StopAll();
    for (auto* r : std::vector<Transform*>(roots))
        Object::Destroy(&r->gameObject());
    // Runs while the subsystems still exist and currentEngine is still set, so OnDisable and
    // OnDestroy can reach both. Clearing either first would take them away from those handlers.
    FlushDestroys();
    objects.clear();
    subsystems.clear();
    currentEngine = nullptr;
}

Engine* Engine::current()
{
    return currentEngine;
}

// The lower execution order goes first; equal orders fall back to attachment order. With order 0
// for both, sequence 3 runs before sequence 5, but order -1 beats either. Sequences are unique, so
// sorting gives one definite result.
bool Engine::RunsBefore(const Component* a, const Component* b)
{
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    return oa != ob ? oa < ob : a->sequence < b->sequence;
}

// For callers that cannot go on without an engine: it aborts instead of returning null, as
// current() does.
Engine& Engine::Get()
{
    if (!currentEngine) {
        std::fprintf(stderr, "no engine is running\n");
        std::abort();
    }
    return *currentEngine;
}

// ---------------------------------------------------------------- objects

void Engine::AddObject(std::shared_ptr<GameObject> obj)
{
    objects.push_back(std::move(obj));
}

void Engine::AddRoot(Transform& t)
{
    roots.push_back(&t);
}

// Removing a transform that is not a root does nothing, which DestroyTreeNow relies on when it
// destroys a child object.
void Engine::RemoveRoot(Transform& t)
{
    std::erase(roots, &t);
}

// Appends depth first, each parent before its children. The pointers do not own anything, so they
// are only good until the next FlushDestroys.
void Engine::CollectHierarchy(std::vector<GameObject*>& out) const
{
    struct Walker {
        static void Visit(Transform* t, std::vector<GameObject*>& out)
        {
            out.push_back(&t->gameObject());
            for (auto* c : t->children)
                Visit(c, out);
        }
    };
    for (auto* r : roots)
        Walker::Visit(r, out);
}

// ---------------------------------------------------------------- app life cycle

void Engine::SendApplicationPause(bool paused)
{
    for (auto& s : subsystems)
        s->ApplicationPause(paused);
    std::vector<GameObject*> tree;
    CollectHierarchy(tree);
    // Holds shared ownership of the listeners chosen up front, so a handler may add or remove
    // components without upsetting the loop. The second isDestroyed check skips those that an
    // earlier handler destroyed.
    std::vector<std::shared_ptr<Component>> listeners;
    for (GameObject* obj : tree)
        if (obj->activeInHierarchy())
            for (const auto& c : obj->allComponents())
                if (c->enabledCalled && !c->isDestroyed()) listeners.push_back(c);
    for (const auto& c : listeners)
        if (!c->isDestroyed()) c->OnApplicationPause(paused);
}

void Engine::SendDeviceReset()
{
    for (auto& s : subsystems)
        s->DeviceReset();
}

// ---------------------------------------------------------------- component lifecycle

void Engine::ComponentAttached(Component& c)
{
    // Numbered even when Awake has to wait, so components in one build scope with equal execution
    // order still wake in the order they were attached.
    c.sequence = nextSequence++;
    if (buildDepth > 0)
        awakeQueue.push_back(&c);
    else
        Wake(c);
}

// Gives a component its single Awake. On an inactive object it returns with awoken still false, so
// ActiveInHierarchyChanged can try again when the object is switched on.
void Engine::Wake(Component& c)
{
    if (c.awoken || c.isDestroyed() || !c.owner->activeInHierarchy()) return;
    c.awoken = true;
    RegisterSteps(c);
    c.Awake();
    // Checked afresh because Awake may have switched off or destroyed the component or its object.
    // If Awake already led to Enable, the guard there makes this call harmless.
    if (c.enabledFlag && c.owner->activeInHierarchy() && !c.isDestroyed()) Enable(c);
}

void Engine::Enable(Component& c)
{
    if (c.enabledCalled) return;
    // Set before the callback, so a nested Enable returns at once and OnEnable is not sent twice
    // without an OnDisable between.
    c.enabledCalled = true;
    c.OnEnable();
    QueueStart(c);
}

void Engine::Disable(Component& c)
{
    if (!c.enabledCalled) return;
    c.enabledCalled = false;
    c.OnDisable();
}

// Start happens once in a component's life, and startQueued keeps a component that is switched off
// and on again before RunStarts from being queued twice.
void Engine::QueueStart(Component& c)
{
    if (c.started || c.startQueued) return;
    c.startQueued = true;
    startQueue.push_back(&c);
}

void Engine::ActiveInHierarchyChanged(GameObject& obj, bool nowActive)
{
    // Snapshot: a step may add components to this object.
    std::vector<Component*> comps;
    for (auto& c : obj.components)
        comps.push_back(c.get());
    for (auto* c : comps) {
        if (c->isDestroyed()) continue;
        if (nowActive) {
            if (!c->awoken) {
                if (buildDepth == 0) Wake(*c);
            } else if (c->enabledFlag) {
                Enable(*c);
            }
        } else {
            Disable(*c);
            // Disable leaves the component's tasks alone, so switching the whole object off has to
            // stop them separately.
            scheduler.StopOwnedBy(*c);
        }
    }
}

void Engine::RegisterSteps(Component& c)
{
    auto insert = [&](std::vector<Component*>& list) {
        // Inserting at the upper bound keeps each list sorted without a full sort: a new order 0
        // among -5, 0, 10 lands just before the 10. This needs a component's execution order to
        // stay the same while it is listed.
        auto pos = std::upper_bound(list.begin(), list.end(), &c, RunsBefore);
        list.insert(pos, &c);
    };
    insert(updateList);
    insert(fixedList);
    insert(lateList);
}

void Engine::RunStarts()
{
    // Repeats until nothing is queued, so components that a Start creates also start before this
    // frame's physics and Update. Each batch is sorted by itself: a newcomer with a low order
    // still waits for the current batch to finish.
    while (!startQueue.empty()) {
        std::vector<Component*> batch;
        batch.swap(startQueue);
        std::stable_sort(batch.begin(), batch.end(), RunsBefore);
        for (auto* c : batch) {
            // Cleared even if the component is skipped below; otherwise QueueStart would refuse it
            // when it is enabled again later.
            c->startQueued = false;
            if (c->started || c->isDestroyPending() || !c->enabledFlag ||
                !c->owner->activeInHierarchy() || c->owner->isDestroyPending())
                continue;
            c->started = true;
            c->Start();
        }
    }
}

void Engine::Walk(std::vector<Component*>& list, uint8_t step)
{
    // Works on a copy, so steps may add components to the list; those wait for the next walk. The
    // scratch vector is a member to reuse its memory, which means one Walk must not run inside
    // another.
    walkScratch.assign(list.begin(), list.end());
    bool dropSome = false;
    for (auto* c : walkScratch) {
        if (c->isDestroyPending() || !c->started || !c->enabledFlag ||
            !c->owner->activeInHierarchy() || (c->unusedSteps & step))
            continue;
        switch (step) {
        case Component::STEP_UPDATE:
            c->Update();
            break;
        case Component::STEP_FIXED:
            c->FixedUpdate();
            break;
        default:
            c->LateUpdate();
            break;
        }
        // The bit is read again after the call because it may have been set during the step. Such
        // components leave this list once the loop is over and do not return, since RegisterSteps
        // runs only once, from Wake.
        dropSome |= (c->unusedSteps & step) != 0;
    }
    if (dropSome)
        std::erase_if(list, [step](Component* c) { return (c->unusedSteps & step) != 0; });
}

Engine::BuildScope::BuildScope()
{
    ++Engine::Get().buildDepth;
}

Engine::BuildScope::~BuildScope()
{
    Engine::Get().CloseBuildScope();
}

void Engine::CloseBuildScope()
{
    // Inner scopes only count down: closing the second of two nested scopes takes the depth from 2
    // to 1 and wakes nothing.
    if (--buildDepth > 0) return;
    std::vector<Component*> batch;
    // Emptied before waking: an Awake may open a scope of its own, which fills and closes
    // awakeQueue while this batch is still being walked.
    batch.swap(awakeQueue);
    std::stable_sort(batch.begin(), batch.end(), RunsBefore);
    for (auto* c : batch)
        Wake(*c);
}

// ---------------------------------------------------------------- destroys

void Engine::QueueDestroy(Object& obj)
{
    // Destroying the same object twice queues it once. The queue holds weak pointers, so it does
    // not keep an object alive by itself.
    if (obj.destroyPending || obj.destroyed) return;
    obj.destroyPending = true;
    destroyQueue.push_back(obj.weak_from_this());
}

void Engine::FlushDestroys()
{
    // Loops because an OnDestroy may queue more destroys. If a parent and its child are both
    // queued, the parent's turn destroys the whole tree and the child's entry is then skipped as
    // expired or destroyed.
    while (!destroyQueue.empty()) {
        std::vector<std::weak_ptr<Object>> batch;
        batch.swap(destroyQueue);
        for (auto& weak : batch) {
            auto obj = weak.lock();
            if (!obj || obj->destroyed) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj.get()))
                DestroyTreeNow(*go);
            else if (auto* c = dynamic_cast<Component*>(obj.get()))
                DestroyComponentNow(*c);
        }
    }
}

void Engine::DestroyTreeNow(GameObject& root)
{
    std::vector<GameObject*> tree;
    struct Walker {
        static void Visit(Transform* t, std::vector<GameObject*>& out)
        {
            out.push_back(&t->gameObject());
            for (auto* c : t->children)
                Visit(c, out);
        }
    };
    Walker::Visit(&root.transform(), tree);

    // Phase 1: OnDisable for everything still switched on, then OnDestroy.
    for (auto* go : tree)
        for (auto& c : std::vector(go->components))
            Disable(*c);
    // A separate pass, so every OnDisable in the tree has run before the first OnDestroy and
    // handlers still find the other objects in place. Components that never woke get no OnDestroy.
    for (auto* go : tree)
        for (auto& c : std::vector(go->components))
            if (c->awoken && !c->destroyed) c->OnDestroy();

    // Phase 2: forget every component and object; nothing may reach them after this.
    for (auto* go : tree) {
        for (auto& c : go->components) {
            ForgetComponent(*c);
            c->destroyed = true;
        }
        go->destroyed = true;
    }
    // Only the root is unlinked; the descendants stay linked to each other and go together with
    // it.
    root.ownTransform.DetachFromParent();
    RemoveRoot(root.ownTransform);

    // Phase 3: release the whole tree at once, after no list can reach it.
    std::vector<std::shared_ptr<GameObject>> released;
    // Ownership moves to released first, so the objects are destructed when that vector goes out
    // of scope and not while objects is being compacted.
    std::erase_if(objects, [&](std::shared_ptr<GameObject>& o) {
        if (!o->destroyed) return false;
        released.push_back(std::move(o));
        return true;
    });
}

void Engine::DestroyComponentNow(Component& c)
{
    Disable(c);
    if (c.awoken) c.OnDestroy();
    ForgetComponent(c);
    c.destroyed = true;
    c.owner->ownTransform.MarkChanged();
    auto& comps = c.owner->components;
    // Keeps the component alive until the function ends, so erasing its entry cannot delete it
    // while c is still used for RefreshKinds.
    std::shared_ptr<Component> keep;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == &c) {
            keep = std::move(*it);
            comps.erase(it);
            c.owner->RefreshKinds();
            break;
        }
}

// Clears the engine's lasting raw pointers to a component and stops its tasks. A new list of
// component pointers needs its own erase here, or it will dangle after a destroy.
void Engine::ForgetComponent(Component& c)
{
    scheduler.StopOwnedBy(c);
    std::erase(updateList, &c);
    std::erase(fixedList, &c);
    std::erase(lateList, &c);
    std::erase(startQueue, &c);
    std::erase(awakeQueue, &c);
}

// ---------------------------------------------------------------- scenes

bool Engine::LoadSceneNow(std::string_view name)
{
    const SceneInfo* info = SceneManager::GetSceneByName(name);
    if (!info) {
        Log::Error("Scene '" + std::string(name) + "' is not in the build");
        return false;
    }
    LoadSceneNow(info->buildIndex);
    return true;
}

void Engine::LoadSceneNow(int buildIndex)
{
    // An index outside the scene list is ignored, with the current scene left untouched.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.scenes.size())) return;
    for (auto& s : subsystems)
        s->SceneUnloading();
    for (auto* r : std::vector<Transform*>(roots))
        if (!r->gameObject().keepAlive) Object::Destroy(&r->gameObject());
    // The old scene is gone before active changes and the new one is built, so its last handlers
    // still see the old scene as active. Roots marked keepAlive stay, together with their
    // children.
    FlushDestroys();

    const auto& entry = scenes.scenes[buildIndex];
    scenes.active = entry.info;
    {
        // Closes at the end of this block, so the new scene's components have woken before the
        // loaded hooks run.
        BuildScope scope;
        if (entry.build) entry.build();
    }
    RunSceneLoadedHooks();
    // A copy that destroyed itself at creation is gone before the first frame.
    FlushDestroys();
}

void Engine::RunSceneLoadedHooks()
{
    std::erase_if(scenes.hooks, [](const SceneManager::Hook& h) { return h.owner.expired(); });
    // Iterates over a copy because a hook may add or remove hooks. Locking the owner keeps it
    // alive for the length of its own call.
    auto hooks = scenes.hooks;
    for (auto& h : hooks) {
        auto owner = h.owner.lock();
        if (!owner || owner->isDestroyed()) continue;
        h.hook(scenes.active);
    }
}

// ---------------------------------------------------------------- frame

std::chrono::steady_clock::time_point Engine::Now() const
{
    return settings.clock ? settings.clock() : std::chrono::steady_clock::now();
}

Engine::FrameClock Engine::NextFrameClock()
{
    auto now = Now();
    double real = std::chrono::duration<double>(now - lastFrameStart).count();
    // Time away is used up here, once: 5 s on the clock with 4.9 s away leaves 0.1 s. It cannot
    // turn the frame negative.
    real = std::max(0.0, real - std::exchange(awaySeconds, 0.0));
    lastFrameStart = now;
    float dt;
    // A fixed frame length wins over the clock. Otherwise the first frame lasts one physics step,
    // since the time since construction would include loading.
    if (settings.fixedFrameSeconds > 0)
        dt = settings.fixedFrameSeconds;
    else if (firstFrame)
        dt = Time::fixedDeltaTime();
    else
        dt = static_cast<float>(real);
    firstFrame = false;
    FrameClock clock{std::min(dt, Time::MAX_DELTA_TIME), 0};
    clock.passed = clock.deltaTime;
    // A long rest counts in full, and a wake up to one longest frame late; a longer hold-up
    // (the machine stalled) does not, as with every frame.
    if (allowedRest > Time::MAX_DELTA_TIME)
        clock.passed = std::max(clock.passed, std::min(real, allowedRest + Time::MAX_DELTA_TIME));
    return clock;
}

// Also the value requestedFrameIn starts each frame with. Infinity needs long rests, frames on
// demand and real time together, without neverRests.
float Engine::LongestRest() const
{
    const bool longRests = settings.longRests && settings.framesOnDemand &&
                           settings.fixedFrameSeconds <= 0 && !settings.neverRests;
    return longRests ? std::numeric_limits<float>::infinity() : Time::MAX_DELTA_TIME;
}

void Engine::RunPhysicsSteps(float frameSeconds)
{
    // Read once, so a step length changed during FixedUpdate applies from the next frame. With a
    // 0.02 s step, a 0.05 s frame runs two steps and carries 0.01 s over; a 0.016 s frame may run
    // none.
    const double step = Time::fixedDeltaTime();
    physicsAccumulator += frameSeconds;
    stepsLastFrame = 0;
    // A tiny tolerance keeps float frame lengths that equal the step from skipping a step.
    while (physicsAccumulator + 1e-7 >= step) {
        physicsAccumulator -= step;
        // The tolerance can let a step run slightly early: 0.01999995 passes for 0.02 and would
        // leave a tiny negative remainder.
        if (physicsAccumulator < 0) physicsAccumulator = 0;
        ++stepsLastFrame;
        Time::state.inFixedStep = true;
        for (auto& s : subsystems)
            s->PhysicsStepStarting();
        Walk(fixedList, Component::STEP_FIXED);
        for (auto& s : subsystems)
            s->PhysicsStep(static_cast<float>(step));
        scheduler.ResumeAfterFixedStep();
        Time::state.inFixedStep = false;
    }
}

void Engine::RunFrame()
{
    // Time
    const FrameClock clock = NextFrameClock();
    const float dt = clock.deltaTime;
    // Reset before any game code runs, so requests made during this frame can only shorten it and
    // old ones do not linger.
    requestedFrameIn = LongestRest();
    Time::state.deltaTime = dt;
    Time::state.time += clock.passed;
    ++Time::state.frameCount;

    // Input events
    for (auto& s : subsystems)
        if (!s->BeginFrame()) quit = true;

    // New components, physics, frame steps and tasks
    RunStarts();
    // Takes the capped dt, not clock.passed: after a long rest game time jumps ahead in full, but
    // physics does not have to catch up on it.
    RunPhysicsSteps(dt);
    Walk(updateList, Component::STEP_UPDATE);
    scheduler.ResumeAfterUpdate(Time::time());
    Walk(lateList, Component::STEP_LATE);

    // Drawing and the end of the frame
    DrawFrame();
    scheduler.ResumeEndOfFrame();
    FlushDestroys();
    if (scenes.pendingLoad >= 0) {
        // Cleared before loading, so a load requested while the new scene is being built is kept
        // for the next frame.
        int index = std::exchange(scenes.pendingLoad, -1);
        LoadSceneNow(index);
    }
    WaitForThePresent();
    for (auto& s : subsystems)
        s->EndFrame();
    // Read by the next NextFrameClock to decide how much of the rest counts as game time; 0 means
    // only the capped delta counts.
    allowedRest = LongestRest() > Time::MAX_DELTA_TIME ? SecondsUntilNextFrame() : 0;
}

float Engine::physicsStepFraction() const
{
    const double step = Time::fixedDeltaTime();
    return step > 0 ? static_cast<float>(std::clamp(physicsAccumulator / step, 0.0, 1.0)) : 0;
}

void Engine::DrawFrame()
{
    const bool drawn = std::any_of(subsystems.begin(), subsystems.end(),
                                   [](const auto& s) { return s->drawsFrames(); });
    // The picture lags the last physics step by the part of a step the clock has run past
    // it: a steady lag of one step, so motion on screen keeps the frame's pace.
    if (drawn)
        for (auto& s : subsystems)
            s->PoseForDrawing(physicsStepFraction());
    for (auto& s : subsystems)
        s->Draw();
    if (drawn)
        for (auto& s : subsystems)
            s->PoseAfterDrawing();
}

void Engine::LeaveOutOfGameTime(double seconds)
{
    awaySeconds += std::max(0.0, seconds);
}

void Engine::RequestFrameIn(float seconds)
{
    // The soonest request wins: 0.5 followed by 0.2 gives 0.2, and a negative value counts as at
    // once.
    requestedFrameIn = std::min(requestedFrameIn, std::max(0.0f, seconds));
}

FrameNeed Engine::NextFrameNeed() const
{
    if (!startQueue.empty() || scenes.pendingLoad >= 0) return FrameNeed::Now;
    FrameNeed need = FrameNeed::Rest;
    for (const auto& s : subsystems)
        need = std::max(need, s->NextFrameNeed());
    return need;
}

double Engine::SecondsUntilNextFrame() const
{
    double due = std::min<double>(requestedFrameIn, scheduler.SecondsUntilDue(Time::time()));
    switch (NextFrameNeed()) {
    case FrameNeed::Now:
        return std::min(due, ACTIVE_FRAME_SECONDS);
    case FrameNeed::Ambient:
        return std::min(due, AMBIENT_FRAME_SECONDS);
    default:
        // With nothing moving, the active pace is a lower bound instead of an upper one: a task
        // due in 0.005 s waits 1/60 s here, but would give 0.005 s under Ambient.
        return std::max(due, ACTIVE_FRAME_SECONDS);
    }
}

namespace {
// Needs a finite value, since infinity does not fit the clock's ticks. RestUntilNextFrame clamps
// its interval before calling this for that reason.
std::chrono::steady_clock::duration Span(double seconds)
{
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}
} // namespace

// True only inside Run, so frames driven by RunFrames or by an outside loop never sleep here.
bool Engine::PacesItsTurns() const
{
    return ownLoop && settings.framesOnDemand && settings.fixedFrameSeconds <= 0 && !quit;
}

void Engine::SleepUntil(std::chrono::steady_clock::time_point until) const
{
    if (settings.sleepUntil)
        settings.sleepUntil(until);
    else
        std::this_thread::sleep_until(until);
}

void Engine::RestUntilNextFrame()
{
    if (!PacesItsTurns()) return;
    // A task due at once still runs at the active pace, never faster.
    const double interval = settings.neverRests
                                ? ACTIVE_FRAME_SECONDS
                                : std::clamp(SecondsUntilNextFrame(), ACTIVE_FRAME_SECONDS,
                                             double{Time::MAX_DELTA_TIME});
    // At the active pace the next turn starts at once and waits before its present; slower,
    // the loop rests for events until the next frame is due, timed from the last present.
    const auto now = Now();
    // At the ambient pace, 10 ms after the last present leaves about 23 ms to rest. At the active
    // pace the wait is zero and WaitForThePresent does the pacing.
    const auto restEnd = interval <= ACTIVE_FRAME_SECONDS ? now : lastPresent + Span(interval);
    const double wait = std::max(0.0, std::chrono::duration<double>(restEnd - now).count());
    // Every turn waits once, if only to look for events, so that each turn is one frame to
    // anyone who counts them.
    bool waited = false;
    // The first subsystem that can wait for events does the waiting for all; the plain sleep below
    // is for when none can.
    for (auto& s : subsystems)
        if ((waited = s->WaitForEvents(wait))) break;
    if (!waited && wait > 0) SleepUntil(restEnd);
    // Never two presents closer than the active pace, even when an event cut the rest short.
    presentDue = lastPresent + Span(ACTIVE_FRAME_SECONDS);
}

void Engine::WaitForThePresent()
{
    if (!PacesItsTurns()) return;
    // After the frame's work, not before it: frames reach the screen evenly spaced however
    // long each took to make, as long as it took less than a frame.
    // A sleep that woke a little late keeps the beat; a frame whose work ran past it starts
    // the beat afresh.
    const bool onTime = Now() < presentDue;
    if (onTime) SleepUntil(presentDue);
    const auto now = Now();
    // If the present was due at 100 ms and the sleep woke at 103 ms, 100 is recorded and the next
    // stays due at about 116.7. Waking at 110 ms is more than half a frame late, so 110 becomes
    // the new beat.
    lastPresent = onTime && now - presentDue < Span(ACTIVE_FRAME_SECONDS / 2) ? presentDue : now;
}

void Engine::RunFrames(int count)
{
    for (int i = 0; i < count && !quit; ++i)
        RunFrame();
}

void Engine::Run(int maxFrames)
{
    ownLoop = true;
    // A negative maxFrames means no limit. The quit flag is not cleared here, so calling Run again
    // after a quit runs no frame.
    for (int i = 0; !quit && (maxFrames < 0 || i < maxFrames); ++i) {
        RunFrame();
        RestUntilNextFrame();
    }
    ownLoop = false;
}

// The engine: owns the scene objects, runs the frame loop and the plugged-in subsystems.
//
// One frame: input events; Start of new components; zero or more physics steps (FixedUpdate of
// every component, then the subsystems' physics step); Update; frame tasks waiting for the
// next frame; LateUpdate; drawing; frame tasks waiting for the end of the frame; deferred
// destroys; a requested scene load; present.
//
// Frames on demand (a window in real time): after a frame the loop asks every subsystem and
// the task list how soon the next frame is wanted, and sleeps until an input event comes or
// that time has passed: a 60 Hz frame while something moves, 30 Hz while only the picture
// changes (ambient animation), and otherwise the next scheduled task, never longer than the
// longest frame, so that game time keeps pace with the clock exactly as before. That is the
// loop's one wait a turn, timed from the last present (the window does not wait again): at the
// 60 Hz pace it comes after the frame is drawn and before it is presented, so frames reach the
// screen evenly however long each took to draw; slower, it is the rest before the turn. A loop
// driven from outside (a browser page) may rest until woken instead: see Settings::longRests.
#pragma once

#include "platform/core/EngineSubsystem.h"
#include "platform/core/RandomSource.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TaskScheduler.h"
#include "platform/core/Time.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class Component;
class GameObject;
class Object;
class Transform;

class Engine {
  public:
    struct Settings {
        // Every frame lasts this long (still capped at Time::MAX_DELTA_TIME); 0 = real time.
        float fixedFrameSeconds = 0;
        float fixedStepSeconds = 0.02f;
        // Sleep between frames while nothing moves; only in real time (fixedFrameSeconds 0).
        bool framesOnDemand = false;
        // Frames on demand, but every turn of the loop at the active pace and never a longer
        // rest: a window run for a counted number of turns (--frames N) spends none asleep.
        bool neverRests = false;
        // Frames on demand for a loop that is driven from outside and whose every wake costs (a
        // browser page): with nothing due, the next frame may wait for an event however long it
        // takes. A rest the loop was allowed counts as game time in full at the next frame
        // (its deltaTime is still capped), so what waits for the clock comes on time. Run
        // itself still rests no longer than the longest frame.
        bool longRests = false;
        // The loop's clock and how it sleeps until a time on it; the steady clock and the
        // thread's sleep when empty. A test's clock comes with its own sleep, and with a
        // subsystem that waits for events and moves it on.
        std::function<std::chrono::steady_clock::time_point()> clock;
        std::function<void(std::chrono::steady_clock::time_point)> sleepUntil;
    };

    static constexpr double ACTIVE_FRAME_SECONDS = 1.0 / 60;
    static constexpr double AMBIENT_FRAME_SECONDS = 1.0 / 30;

    explicit Engine(Settings settings);
    Engine() : Engine(Settings{}) {}
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();
    static Engine& Get();

    template <class T, class... Args> T& AddSubsystem(Args&&... args)
    {
        auto sub = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *sub;
        subsystems.push_back(std::move(sub));
        return ref;
    }
    EngineSubsystem& AdoptSubsystem(std::unique_ptr<EngineSubsystem> sub)
    {
        subsystems.push_back(std::move(sub));
        return *subsystems.back();
    }
    template <class T> T* GetSubsystem() const
    {
        for (const auto& s : subsystems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Loads a scene at once (for start-up and tests); in game code use SceneManager::LoadScene.
    bool LoadSceneNow(std::string_view name);
    void RunFrame();
    void RunFrames(int count);
    // Runs until quit is requested or maxFrames frames have run (-1: no limit).
    void Run(int maxFrames = -1);
    void RequestQuit() { quit = true; }
    // The platform's life-cycle signals, passed to every subsystem and then to every component
    // that is switched on.
    void SendApplicationPause(bool paused);
    void SendDeviceReset();
    bool quitRequested() const { return quit; }

    void SetFixedFrameSeconds(float s) { settings.fixedFrameSeconds = s; }
    void SetFramesOnDemand(bool on) { settings.framesOnDemand = on; }
    // Something will change on its own within this many seconds (a blinking caret): the
    // loop does not sleep past it. Holds for the frame that asks.
    void RequestFrameIn(float seconds);
    // How long the loop would now sleep before the next frame, at most; 0 for at once;
    // infinity with long rests when nothing is due.
    double SecondsUntilNextFrame() const;
    // The loop was held back this long since the last frame (a hidden page gets no frames):
    // the next frame does not count it as game time, as if the game had been paused.
    void LeaveOutOfGameTime(double seconds);
    int physicsStepsLastFrame() const { return stepsLastFrame; }
    // How far the frame's game time has run past the last physics step, in steps (0..1).
    float physicsStepFraction() const;
    TaskScheduler& tasks() { return scheduler; }
    // The run's one source of chance: freshly seeded with each engine, or by Seed for a run
    // that must replay.
    RandomSource& random() { return chance; }
    SceneManager& sceneManager() { return scenes; }
    size_t objectCount() const { return objects.size(); }

    // While a scope is open, new components wait with Awake until the outermost scope closes,
    // so a freshly built tree is complete when its components wake (execution order first).
    class BuildScope {
      public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

  private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class Object;
    friend class SceneManager;

    // Objects
    void AddObject(std::shared_ptr<GameObject> obj);
    void AddRoot(Transform& t);
    void RemoveRoot(Transform& t);
    void CollectHierarchy(std::vector<GameObject*>& out) const;

    // Component lifecycle
    static bool RunsBefore(const Component* a, const Component* b);
    void ComponentAttached(Component& c);
    void Wake(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void ActiveInHierarchyChanged(GameObject& obj, bool nowActive);
    void RegisterSteps(Component& c);
    void QueueStart(Component& c);
    void RunStarts();
    void Walk(std::vector<Component*>& list, uint8_t step);
    void CloseBuildScope();

    // Destroys and scenes
    void QueueDestroy(Object& obj);
    void FlushDestroys();
    void DestroyTreeNow(GameObject& root);
    void DestroyComponentNow(Component& c);
    void ForgetComponent(Component& c);
    void LoadSceneNow(int buildIndex);
    void RunSceneLoadedHooks();

    // Frame
    struct FrameClock {
        float deltaTime; // capped at the longest frame
        double passed;   // game seconds since the last frame
    };
    FrameClock NextFrameClock();
    float LongestRest() const;
    void RunPhysicsSteps(float frameSeconds);
    FrameNeed NextFrameNeed() const;
    void RestUntilNextFrame();
    void WaitForThePresent();
    bool PacesItsTurns() const;
    void SleepUntil(std::chrono::steady_clock::time_point until) const;
    void DrawFrame();
    std::chrono::steady_clock::time_point Now() const;

    Settings settings;
    TaskScheduler scheduler;
    SceneManager scenes;
    RandomSource chance{RandomSource::FreshSeed()};
    std::vector<std::unique_ptr<EngineSubsystem>> subsystems;

    std::vector<std::shared_ptr<GameObject>> objects;
    std::vector<Transform*> roots;
    std::vector<Component*> updateList, fixedList, lateList;
    std::vector<Component*> startQueue, awakeQueue;
    std::vector<Component*> walkScratch;
    std::vector<std::weak_ptr<Object>> destroyQueue;
    int buildDepth = 0;
    uint64_t nextSequence = 1;

    bool quit = false;
    bool firstFrame = true;
    double physicsAccumulator = 0;
    int stepsLastFrame = 0;
    float requestedFrameIn = Time::MAX_DELTA_TIME;
    double allowedRest = 0; // with long rests: how long the loop may rest after this frame
    double awaySeconds = 0; // held back since the last frame, not game time
    std::chrono::steady_clock::time_point lastFrameStart;
    std::chrono::steady_clock::time_point lastPresent; // on the beat, when the last frame ended
    std::chrono::steady_clock::time_point presentDue;  // the soonest this frame may end
    bool ownLoop = false;                              // inside Run: the loop paces its own turns
};

// A piece of behaviour on a scene object; the engine runs its lifecycle steps.
#pragma once

#include "platform/core/FrameTask.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <cstdint>

class Transform;

class Component : public Object {
  public:
    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    // The component's own switch; steps run only while it and its object are on.
    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const { return owner->GetComponent<T>(); }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        return owner->GetComponentInChildren<T>(includeInactive);
    }

    // Runs the task to its first wait at once; it then lives on this component: it stops when
    // this component's object is switched off or destroyed (not when only the component is
    // disabled). Another component's coroutine (another->Glide()) lives on that component as
    // well, and stops when either goes. Returns an id for StopTask; 0 when the task ended at
    // once or did not start.
    TaskId StartTask(FrameTask task);
    void StopTask(TaskId id);
    // The tasks started here and those running this component's coroutines.
    void StopAllTasks();

    // Lower runs earlier in every step (Awake of one scene load, Start, Update, ...).
    virtual int ExecutionOrder() const { return 0; }

    // Bits that a few engine classes set on their instances (the UI's rectangle and graphic,
    // say), so that walks looking for them on every object each frame need no casts.
    uint8_t kindBits() const { return kinds; }

  protected:
    void AddKindBits(uint8_t bits) { kinds |= bits; }

  private:
    // The steps the engine runs. Overrides may sit in any section; these base versions are
    // private so that no override can call them: the base Update, FixedUpdate and LateUpdate
    // tell the engine that the type has no such step, and it stops calling it.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { unusedSteps |= STEP_UPDATE; }
    virtual void FixedUpdate() { unusedSteps |= STEP_FIXED; }
    virtual void LateUpdate() { unusedSteps |= STEP_LATE; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app goes to the background (true) or is back in front (false). A phone may end a
    // backgrounded app without another word, so whatever must survive is written here.
    virtual void OnApplicationPause(bool /*paused*/) {}

    friend class Engine;
    friend class GameObject;
    static constexpr uint8_t STEP_UPDATE = 1, STEP_FIXED = 2, STEP_LATE = 4;

    GameObject* owner = nullptr;
    uint64_t sequence = 0; // creation order, ties in execution order
    bool enabledFlag = true;
    bool awoken = false;
    bool enabledCalled = false; // OnEnable ran and OnDisable has not
    bool started = false;
    bool startQueued = false;
    uint8_t unusedSteps = 0; // steps whose base version ran: the engine drops them
    uint8_t kinds = 0;
};

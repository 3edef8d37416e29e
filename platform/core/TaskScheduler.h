// Keeps the running frame tasks and resumes each at the point of the frame it waits for.
#pragma once

#include "platform/core/FrameTask.h"

#include <memory>
#include <vector>

class Component;
class Object;

class TaskScheduler {
  public:
    TaskScheduler();
    ~TaskScheduler();

    // The task runs on the starter (owner); a component's own coroutine runs on that component
    // as well. It stops when the object of either is switched off or destroyed.
    TaskId Start(Component& owner, FrameTask task);
    void Stop(TaskId id);
    // The tasks started on it and those running its coroutines.
    void StopOwnedBy(const Component& owner);
    void StopAll();

    // Resumes the tasks waiting for this point of the frame.
    void ResumeAfterUpdate(double now);
    void ResumeEndOfFrame();
    void ResumeAfterFixedStep();

    size_t runningCount() const;
    // Game seconds until a task wants to run: 0 when one waits for a frame, a physics step or
    // a condition; infinity when none runs.
    float SecondsUntilDue(double now) const;
    static TaskScheduler* current();

  private:
    friend struct FrameTask::promise_type;
    friend void frame_task_detail::Suspend(FrameTask::Handle, WaitKind, float,
                                           std::function<bool()>);
    struct Record;
    void Resume(Record& r);
    bool OwnerGone(const Record& r) const;
    // Marks it dead when an object it runs on is gone; true when it is dead.
    bool Stopped(Record& r) const;
    static bool RunsOn(const Record& r, const Component& c);
    void Compact();
    template <class Pred> void ResumeMatching(Pred wants);

    std::vector<std::unique_ptr<Record>> records;
    Record* running = nullptr;
    TaskId nextId = 1;
    uint64_t pass = 1;
    double nowSeconds = 0;
};

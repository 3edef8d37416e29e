/*
 * Runs coroutines, each held in a Record until it ends or is stopped. Start runs a new task at
 * once up to its first wait; on each wait, Suspend notes on the running record where to go on and
 * what for. The Resume passes then go through the records and continue those whose wait is over.
 * Stopping only sets a dead flag; Compact frees dead records once no task is on the stack.
 */
#include "platform/core/TaskScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <exception>
#include <limits>

struct TaskScheduler::Record {
    TaskId id = 0;
    Component* owner = nullptr;
    std::weak_ptr<const Object> ownerAlive;
    FrameTask root;
    FrameTask::Handle resumePoint; // the innermost frame of the chain, where it waits
    WaitKind kind = WaitKind::None;
    double wakeTime = 0; // engine time (Time::time)
    std::function<bool()> condition;
    uint64_t pass = 0; // the pass in which it last suspended: never resumed twice in one pass
    bool dead = false;
};

namespace {
TaskScheduler* currentScheduler = nullptr;
}

TaskScheduler::TaskScheduler()
{
    currentScheduler = this;
}

TaskScheduler::~TaskScheduler()
{
    StopAll();
    records.clear();
    if (currentScheduler == this) currentScheduler = nullptr;
}

TaskScheduler* TaskScheduler::current()
{
    return currentScheduler;
}

namespace {
bool SwitchedOff(const Component& c)
{
    return c.isDestroyed() || !c.gameObject().activeInHierarchy();
}
} // namespace

// The raw pointer may outlive the component, so selfGone asks the weak one before it follows self.
void FrameTask::promise_type::BelongTo(const Component& component)
{
    self = &component;
    selfAlive = component.weak_from_this();
}

bool FrameTask::promise_type::selfGone() const
{
    // An object the engine does not own can't be watched: it counts as gone.
    return self && (selfAlive.expired() || SwitchedOff(*self));
}

void FrameTask::promise_type::unhandled_exception()
{
    failed = true;
    std::string why = "an unknown exception";
    try {
        // Rethrows the exception in flight to read its text; a type not derived from
        // std::exception keeps the default wording.
        throw;
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
    }
    TaskScheduler* s = currentScheduler;
    TaskScheduler::Record* r = s ? s->running : nullptr;
    if (!r) {
        Log::Error("A frame task failed: " + why);
        return;
    }
    // The tasks awaiting this one counted on it finishing: the whole chain stops here.
    r->dead = true;
    std::string owner =
        r->ownerAlive.expired() ? "a destroyed object" : "'" + r->owner->gameObject().name() + "'";
    Log::Error("A frame task on " + owner + " failed: " + why +
               (continuation ? "; the tasks awaiting it stop too" : ""));
}

void frame_task_detail::Suspend(FrameTask::Handle at, WaitKind kind, float seconds,
                                std::function<bool()> condition)
{
    TaskScheduler* s = currentScheduler;
    if (!s || !s->running) {
        Log::Error("A frame task waited outside the scheduler; it will not resume");
        return;
    }
    auto& r = *s->running;
    r.resumePoint = at;
    r.kind = kind;
    // Counted from the frame's own time: a wait of 0.5 s begun at 10.0 ends in the first update
    // pass with now at 10.5 or later.
    r.wakeTime = Time::time() + seconds;
    r.condition = std::move(condition);
    r.pass = s->pass;
}

TaskId TaskScheduler::Start(Component& owner, FrameTask task)
{
    if (!task.valid()) return 0;
    if (!owner.gameObject().activeInHierarchy() || owner.isDestroyed()) {
        Log::Warning("A frame task can't start on '" + owner.gameObject().name() +
                     "': the object is switched off");
        return 0;
    }
    if (task.handle.promise().selfGone()) {
        Log::Warning("A frame task started on '" + owner.gameObject().name() +
                     "' can't start: the object whose task it is is switched off or gone");
        return 0;
    }
    auto rec = std::make_unique<Record>();
    rec->id = nextId++;
    rec->owner = &owner;
    rec->ownerAlive = owner.weak_from_this();
    rec->resumePoint = task.handle;
    rec->root = std::move(task);
    Record* r = rec.get();
    // Filed before it runs, so a Stop during its first stretch can find it.
    records.push_back(std::move(rec));
    Resume(*r);
    // A task that ended before its first wait has nothing left to stop, so it gives 0; real ids
    // start at 1.
    return r->dead ? 0 : r->id;
}

void TaskScheduler::Resume(Record& r)
{
    // A task may Start another while it runs; the outer record is put back afterwards, so the
    // outer task's next wait lands on its own record.
    Record* outer = running;
    running = &r;
    r.kind = WaitKind::None;
    auto at = std::exchange(r.resumePoint, {});
    at.resume();
    running = outer;
    if (r.root.done()) r.dead = true;
}

bool TaskScheduler::OwnerGone(const Record& r) const
{
    // Expiry is tested first: owner is a raw pointer and must not be followed once the object is
    // gone.
    if (r.ownerAlive.expired() || SwitchedOff(*r.owner)) return true;
    // Every frame of the chain runs on its own component's object: the waiting one and each
    // one that will go on once it ends.
    for (FrameTask::Handle h = r.resumePoint; h; h = h.promise().continuation)
        if (h.promise().self != r.owner && h.promise().selfGone()) return true;
    return false;
}

bool TaskScheduler::RunsOn(const Record& r, const Component& c)
{
    if (r.owner == &c) return true;
    for (FrameTask::Handle h = r.resumePoint; h; h = h.promise().continuation)
        if (h.promise().self == &c) return true;
    return false;
}

bool TaskScheduler::Stopped(Record& r) const
{
    if (OwnerGone(r)) r.dead = true;
    return r.dead;
}

// A task that stops itself still runs on to its next wait and is then skipped as dead. An unknown
// id matches nothing.
void TaskScheduler::Stop(TaskId id)
{
    for (auto& r : records)
        if (r->id == id) r->dead = true;
}

void TaskScheduler::StopOwnedBy(const Component& owner)
{
    for (auto& r : records)
        if (RunsOn(*r, owner)) r->dead = true;
}

void TaskScheduler::StopAll()
{
    for (auto& r : records)
        r->dead = true;
    Compact();
}

template <class Pred> void TaskScheduler::ResumeMatching(Pred wants)
{
    // At pass 6 a task that last waited in pass 5 may resume; if it waits again it is stamped 6
    // and skipped. Tasks started during this pass are stamped 6 too, so they wait for a later one.
    ++pass;
    // By index, with the size read anew: a resumed task may start others, and push_back would
    // invalidate iterators.
    for (size_t i = 0; i < records.size(); ++i) {
        Record& r = *records[i];
        if (r.dead || r.kind == WaitKind::None || r.pass >= pass) continue;
        // A condition may read the objects the task runs on: they are checked before it.
        const bool asks = r.kind == WaitKind::While;
        if (asks && Stopped(r)) continue;
        if (!wants(r)) continue;
        // For the other kinds the cheap test of the wait comes first; only due tasks have their
        // objects checked.
        if (!asks && Stopped(r)) continue;
        Resume(r);
    }
    Compact();
}

void TaskScheduler::ResumeAfterUpdate(double now)
{
    nowSeconds = now;
    ResumeMatching([now](Record& r) {
        switch (r.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return now >= r.wakeTime;
        case WaitKind::While:
            return !r.condition();
        default:
            return false;
        }
    });
}

void TaskScheduler::ResumeEndOfFrame()
{
    ResumeMatching([](Record& r) { return r.kind == WaitKind::EndOfFrame; });
}

void TaskScheduler::ResumeAfterFixedStep()
{
    ResumeMatching([](Record& r) { return r.kind == WaitKind::FixedStep; });
}

void TaskScheduler::Compact()
{
    if (running) return; // a task is on the stack: its frame must not go yet
    std::erase_if(records, [](const std::unique_ptr<Record>& r) { return r->dead; });
}

float TaskScheduler::SecondsUntilDue(double now) const
{
    float due = std::numeric_limits<float>::infinity();
    for (const auto& r : records) {
        if (r->dead || r->kind == WaitKind::None) continue;
        if (r->kind != WaitKind::Seconds) return 0;
        // An overdue wait counts as 0. With now at 10, waits until 12 and 15.5 give 2.
        due = std::min(due, static_cast<float>(std::max(0.0, r->wakeTime - now)));
    }
    return due;
}

size_t TaskScheduler::runningCount() const
{
    return std::count_if(records.begin(), records.end(), [](const auto& r) { return !r->dead; });
}

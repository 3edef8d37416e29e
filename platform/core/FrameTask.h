// A frame task: a coroutine that runs one step per frame on its owning component.
//
//   FrameTask Banner::SlideIn() {
//       while (!Near()) { Step(); co_await NextFrame(); }
//       co_await Seconds(2);
//       co_await SlideOut();   // another task, run to its end inside this one
//   }
//
// A component's own coroutine belongs to that component too, wherever it is started: it stops
// when either the starter's object or its own goes, so no step ever runs on a destroyed object.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class Component;
class Object;

using TaskId = uint64_t;

enum class WaitKind : uint8_t {
    None,
    NextFrame,  // after the next frame's Update
    EndOfFrame, // after this frame's drawing
    Seconds,    // after Update, once the game time has passed
    While,      // after Update, once the condition is false
    FixedStep,  // after the next physics step
};

class FrameTask {
  public:
    struct promise_type {
        std::coroutine_handle<promise_type> continuation; // the task awaiting this one, if any
        // The component whose coroutine this is: a member coroutine's promise is built from
        // its arguments, `*this` first (so is a free coroutine's whose first parameter is a
        // component). Null for the others (free functions, lambdas): they belong to their
        // starter alone.
        const Component* self = nullptr;
        std::weak_ptr<const Object> selfAlive;
        bool failed = false; // ended by an exception: the awaiting task must not go on

        promise_type() = default;
        template <class First, class... Rest> explicit promise_type(First& first, Rest&...)
        {
            // GCC 12 names the object's type with a reference (First = Player&), clang without.
            if constexpr (std::derived_from<std::remove_cvref_t<First>, Component>) BelongTo(first);
        }

        FrameTask get_return_object() { return FrameTask(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
            {
                std::coroutine_handle<> next = h.promise().continuation;
                if (next && !h.promise().failed) return next;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // True once the component whose coroutine this is was destroyed or its object switched
        // off; false for a coroutine of no component.
        bool selfGone() const;

      private:
        void BelongTo(const Component& component);
    };
    using Handle = std::coroutine_handle<promise_type>;

    FrameTask() = default;
    FrameTask(FrameTask&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    FrameTask& operator=(FrameTask&& o) noexcept
    {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~FrameTask() { Reset(); }

    bool valid() const { return static_cast<bool>(handle); }
    bool done() const { return !handle || handle.done(); }

    // Awaiting a task runs it at once inside the awaiting task, to its end.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept
        {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle}; }

  private:
    friend class TaskScheduler;
    explicit FrameTask(Handle h) : handle(h) {}
    void Reset()
    {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

namespace frame_task_detail {
// Records where the running task waits; the scheduler resumes it there.
void Suspend(FrameTask::Handle at, WaitKind kind, float seconds = 0,
             std::function<bool()> condition = {});
} // namespace frame_task_detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const
    {
        frame_task_detail::Suspend(h, WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const
    {
        frame_task_detail::Suspend(h, WaitKind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const
    {
        frame_task_detail::Suspend(h, WaitKind::FixedStep);
    }
    void await_resume() const noexcept {}
};

// Game-time seconds; always waits at least until the next frame.
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const
    {
        frame_task_detail::Suspend(h, WaitKind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

// What a frame task may wait on: a callable returning bool that is trivially destructible, so
// capture by reference, `this` or pointer, never a string or a container by value. GCC 12
// destroys a callable written inside a co_await expression twice; with nothing to destroy, the
// second time is harmless.
template <class F>
concept WaitCondition = std::is_invocable_r_v<bool, F&> && std::is_trivially_destructible_v<F> &&
    std::is_copy_constructible_v<F>;

// Checks at once; then once per frame after Update until the condition is false.
template <WaitCondition F> struct WaitWhile {
    F condition;
    explicit WaitWhile(F c) : condition(c) {}
    bool await_ready() { return !condition(); }
    void await_suspend(FrameTask::Handle h)
    {
        // The scheduler keeps its own copy: nothing points back into this awaiter.
        frame_task_detail::Suspend(h, WaitKind::While, 0, std::function<bool()>(condition));
    }
    void await_resume() const noexcept {}
};

// Checks at once; then once per frame after Update until the condition is true.
template <WaitCondition F> struct WaitUntil {
    F condition;
    explicit WaitUntil(F c) : condition(c) {}
    bool await_ready() { return condition(); }
    void await_suspend(FrameTask::Handle h)
    {
        frame_task_detail::Suspend(h, WaitKind::While, 0,
                                   [c = condition]() mutable { return !c(); });
    }
    void await_resume() const noexcept {}
};

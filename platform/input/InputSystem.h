// Plugs input into the frame loop: a new frame of state, then the window's events, then the
// scripted journal.
#pragma once

#include "platform/core/EngineSubsystem.h"
#include "platform/input/EventPump.h"
#include "platform/input/ScriptedInput.h"

#include <memory>

class InputSystem final : public EngineSubsystem {
  public:
    explicit InputSystem(std::unique_ptr<EventPump> pump = nullptr);
    ~InputSystem() override;

    bool BeginFrame() override;
    // Now after any input and while a key, button or finger is held.
    FrameNeed NextFrameNeed() const override;
    bool WaitForEvents(double seconds) override;
    ScriptedInput& scripted() { return journal; }
    // Ends the loop's wait from any thread; empty without a window system's queue.
    std::function<void()> Waker() { return pump ? pump->Waker() : std::function<void()>{}; }

  private:
    std::unique_ptr<EventPump> pump;
    ScriptedInput journal;
};

/*
 * Runs input's step of each frame and resets the shared Input state at both ends of its life, so
 * no held key outlives it.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"

InputSystem::InputSystem(std::unique_ptr<EventPump> p) : pump(std::move(p)) { Input::Reset(); }

InputSystem::~InputSystem() { Input::Reset(); }

FrameNeed InputSystem::NextFrameNeed() const
{
    if (Input::eventsThisFrame() || Input::anyHeld() || !journal.empty()) return FrameNeed::Now;
    return FrameNeed::Rest;
}

bool InputSystem::WaitForEvents(double seconds)
{
    // Answers false without sleeping when scripted events wait or there is no pump.
    return journal.empty() && pump && pump->Wait(seconds);
}

bool InputSystem::BeginFrame()
{
    Input::BeginFrame();
    bool keepRunning = !pump || pump->Pump();
    journal.Deliver();
    return keepRunning;
}

#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"

InputSystem::InputSystem(std::unique_ptr<EventPump> p) : pump(std::move(p)) { Input::Reset(); }

InputSystem::~InputSystem() { Input::Reset(); }

bool InputSystem::BeginFrame()
{
    Input::BeginFrame();
    bool keepRunning = !pump || pump->Pump();
    journal.Deliver();
    return keepRunning;
}

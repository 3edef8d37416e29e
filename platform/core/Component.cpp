/*
 * Passes a component's switch and its tasks on to the one running engine, which makes the
 * lifecycle calls and holds the task list.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

Transform& Component::transform() const { return owner->transform(); }

void Component::SetEnabled(bool on)
{
    if (enabledFlag == on) return;
    enabledFlag = on;
    if (owner) owner->transform().MarkChanged();
    // Before Awake only the flag changes; Engine::Wake reads it later and calls Enable itself.
    if (!awoken || isDestroyed()) return;
    Engine& e = Engine::Get();
    if (on && owner->activeInHierarchy()) e.Enable(*this);
    else if (!on) e.Disable(*this);
}

bool Component::isActiveAndEnabled() const { return enabledFlag && owner->activeInHierarchy() && !isDestroyed(); }

TaskId Component::StartTask(FrameTask task) { return Engine::Get().tasks().Start(*this, std::move(task)); }

void Component::StopTask(TaskId id) { Engine::Get().tasks().Stop(id); }

void Component::StopAllTasks() { Engine::Get().tasks().StopOwnedBy(*this); }

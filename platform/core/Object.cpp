/*
 * Hands destroy requests to the engine's queue, ignoring null, and flags trees to survive scene
 * loads.
 */
#include "platform/core/Object.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void Object::Destroy(GameObject* obj)
{
    if (!obj) return;
    obj->transform().MarkChanged();
    Engine::Get().QueueDestroy(*obj);
}

void Object::Destroy(Component* comp)
{
    if (!comp) return;
    comp->transform().MarkChanged();
    Engine::Get().QueueDestroy(*static_cast<Object*>(comp));
}

void Object::DontDestroyOnLoad(GameObject* obj)
{
    if (!obj) return;
    if (obj->transform().parent()) Log::Warning("DontDestroyOnLoad keeps the whole tree of '" + obj->name() + "'");
    // The flag goes on the root even when a child is passed, so the child's whole tree is kept.
    obj->transform().root().gameObject().keepAlive = true;
}

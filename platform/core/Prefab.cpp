/*
 * Runs a template's builder function and places the resulting tree in the scene.
 */
#include "platform/core/Prefab.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

GameObject* Prefab::Build() const
{
    if (!builder) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    return builder();
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent)
{
    // Stays open until the function returns, so the tree is built and parented before its
    // components wake.
    Engine::BuildScope scope;
    GameObject* obj = prefab.Build();
    if (obj && parent) obj->transform().SetParent(parent, false);
    return obj;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent)
{
    Engine::BuildScope scope;
    GameObject* obj = prefab.Build();
    if (!obj) return nullptr;
    if (parent) obj->transform().SetParent(parent, false);
    // World values are set after parenting, because SetParent keeps local values and would
    // otherwise move the object.
    obj->transform().SetPosition(position);
    obj->transform().SetRotation(rotation);
    return obj;
}

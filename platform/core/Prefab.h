// A template object: a function that builds a fresh object tree each time it is instantiated.
#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

#include <functional>
#include <string>

class GameObject;
class Transform;

class Prefab {
public:
    using Builder = std::function<GameObject*()>;
    Prefab() = default;
    Prefab(std::string name, Builder build) : prefabName(std::move(name)), builder(std::move(build)) {}

    const std::string& name() const { return prefabName; }
    explicit operator bool() const { return static_cast<bool>(builder); }

private:
    friend GameObject* Instantiate(const Prefab&, Transform*);
    friend GameObject* Instantiate(const Prefab&, const Vector3&, const Quaternion&, Transform*);
    GameObject* Build() const;

    std::string prefabName;
    Builder builder;
};

// A fresh copy under parent, keeping the template's local values. Its components see the
// whole tree in Awake. Empty prefab: logs an error and returns null.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// A fresh copy at a world position and rotation.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

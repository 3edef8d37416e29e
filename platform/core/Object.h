// Base of everything in a scene that can be destroyed and weakly referenced.
#pragma once

#include <memory>

class GameObject;
class Component;

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once the end-of-frame destroy has taken the object away.
    bool isDestroyed() const { return destroyed; }
    // True from the Destroy call until the object is gone.
    bool isDestroyPending() const { return destroyPending || destroyed; }

    // Deferred: the object goes at the end of the frame (its children with it).
    static void Destroy(GameObject* obj);
    static void Destroy(Component* comp);
    // Keeps a root object (and its tree) across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);

private:
    friend class Engine;
    friend class GameObject;
    bool destroyed = false;
    bool destroyPending = false;
};

// Weak handle to a scene object or component: reads empty once the target is destroyed.
#pragma once

#include "platform/core/Object.h"

#include <cstddef>
#include <memory>

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // The target must already be owned by the engine (not inside its constructor).
    Ref(T* target)
    {
        if (target) {
            weak = static_cast<const Object*>(target)->weak_from_this();
            raw = target;
            if (weak.expired()) raw = nullptr;
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const
    {
        if (!raw || weak.expired() || raw->isDestroyed()) return nullptr;
        return raw;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset()
    {
        weak.reset();
        raw = nullptr;
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    std::weak_ptr<const Object> weak;
    T* raw = nullptr;
};

// A scene object: name, tag, layer, active switch, a transform and components.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class Component;

class GameObject final : public Object {
  public:
    static constexpr int LAYER_DEFAULT = 0;
    static constexpr int LAYER_UI = 5;

    // Created in the current scene, under parent when given (keeping local values at identity).
    static GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr);

    const std::string& name() const { return objectName; }
    void SetName(std::string_view n) { objectName = n; }
    const std::string& tag() const { return objectTag; }
    void SetTag(std::string_view t) { objectTag = t; }
    bool CompareTag(std::string_view t) const { return objectTag == t; }
    int layer() const { return objectLayer; }
    void SetLayer(int l) { objectLayer = l; }

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const { return activeCache; }
    void SetActive(bool on);

    Transform& transform() { return ownTransform; }
    const Transform& transform() const { return ownTransform; }

    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        auto comp = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = comp.get();
        AttachComponent(std::move(comp));
        return raw;
    }
    // A class that sets a kind bit on its instances names it as T::KIND, with
    // T::KindClass = T (a subclass inherits the bit, not the name): found without a cast or a
    // walk over the components.
    template <class T> T* GetComponent() const
    {
        if constexpr (HasOwnKind<T>) {
            return static_cast<T*>(FirstOfKind(T::KIND));
        } else {
            for (const auto& c : components)
                if (auto* t = As<T>(c.get()); t && !IsGone(c.get())) return t;
        }
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& c : components)
            if (auto* t = As<T>(c.get()); t && !IsGone(c.get())) out.push_back(t);
    }
    // Depth first, this object first; skips switched-off objects unless asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeCache) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (size_t i = 0; i < ownTransform.childCount(); ++i)
            if (T* t = ownTransform.GetChild(i)->gameObject().GetComponentInChildren<T>(
                    includeInactive))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const
    {
        for (const Transform* t = &ownTransform; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& allComponents() const { return components; }
    // The first component not yet gone that carries the kind bit (one bit), or null.
    Component* FirstOfKind(uint8_t kind) const
    {
        Component* first = firstOfKind[static_cast<size_t>(std::countr_zero(kind))];
        if (!first || !IsGone(first)) return first;
        return ScanForKind(kind);
    }

    // Switched-on objects only, in hierarchy order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Every object in hierarchy order, switched off or not.
    static std::vector<GameObject*> AllInHierarchyOrder();

    bool keptAlive() const { return keepAlive; }

    explicit GameObject(std::string_view name);
    ~GameObject() override;

  private:
    friend class Engine;
    friend class Transform;
    friend class Object;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !activeCache) return;
        GetComponents<T>(out);
        for (size_t i = 0; i < ownTransform.childCount(); ++i)
            ownTransform.GetChild(i)->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    // A final class is the component's own type or not at all: one comparison of types, where
    // a cast would search the class tree.
    template <class T, class C> static T* As(C* c)
    {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<C, T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return KnownCasts<T>::Cast(c);
    }
    // Any other class: where T lies inside each type of component met so far (or that it does
    // not), learnt from its first cast; a component's type fixes that place.
    template <class T> struct KnownCasts {
        static constexpr std::ptrdiff_t NONE = PTRDIFF_MIN;
        static inline thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> known;
        template <class C> static T* Cast(C* c)
        {
            const std::type_info* type = &typeid(*c);
            auto it = known.find(type);
            if (it == known.end()) {
                T* t = dynamic_cast<T*>(c);
                known.emplace(type, t ? reinterpret_cast<const char*>(t) -
                                            reinterpret_cast<const char*>(c)
                                      : NONE);
                return t;
            }
            if (it->second == NONE) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
        }
    };
    template <class T> static constexpr bool HasOwnKind = requires
    {
        requires std::is_same_v<typename T::KindClass, T>;
    };
    static bool IsGone(const Component* c);
    static uint8_t KindsOf(const Component* c);
    // The first switched-on object, in hierarchy order, that the predicate wants; null if none.
    static GameObject* FirstActive(const std::vector<Transform*>& level,
                                   const std::function<bool(const GameObject&)>& wanted);
    void AttachComponent(std::shared_ptr<Component> comp);
    // After a component left the list: the first of each kind again.
    void RefreshKinds();
    Component* ScanForKind(uint8_t kind) const;
    // Re-reads the parent's state and runs enable/disable steps down the tree when it changed.
    void RefreshActiveInHierarchy();

    std::string objectName;
    std::string objectTag = "Untagged";
    int objectLayer = LAYER_DEFAULT;
    bool activeFlag = true;
    bool activeCache = true;
    bool keepAlive = false;
    Transform ownTransform;
    std::vector<std::shared_ptr<Component>> components;
    // For each kind bit, the first component of the list that carries it (gone or not).
    std::array<Component*, 8> firstOfKind{};
};

/*
 * Creates scene objects, attaches components and searches the scene tree. Two derived values must
 * stay in step here: activeCache, an object's own switch combined with its parent's, and
 * firstOfKind, an index into the component list. Create hands its shared pointer to the Engine,
 * whose roots are where the searches start; a change of switch travels from an object down through
 * its children.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

GameObject::GameObject(std::string_view name) : objectName(name), ownTransform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name, Transform* parent)
{
    Engine& engine = Engine::Get();
    auto obj = std::make_shared<GameObject>(name);
    GameObject* raw = obj.get();
    engine.AddObject(std::move(obj));
    engine.AddRoot(raw->ownTransform);
    if (parent) raw->ownTransform.SetParent(parent, false);
    return raw;
}

// Out of line, like KindsOf, because the header's templates call it where Component is only
// declared.
bool GameObject::IsGone(const Component* c)
{
    return c->isDestroyed();
}

uint8_t GameObject::KindsOf(const Component* c)
{
    return c->kindBits();
}

// Slow path of FirstOfKind, for when the indexed component is gone but a later one may carry the
// same bit.
Component* GameObject::ScanForKind(uint8_t kind) const
{
    for (const auto& c : components)
        if ((KindsOf(c.get()) & kind) && !IsGone(c.get())) return c.get();
    return nullptr;
}

void GameObject::RefreshKinds()
{
    firstOfKind.fill(nullptr);
    // Walked backwards so that the earliest carrier of a bit writes its slot last and wins.
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        for (uint8_t bits = KindsOf(it->get()); bits; bits &= bits - 1)
            firstOfKind[static_cast<size_t>(std::countr_zero(bits))] = it->get();
}

void GameObject::AttachComponent(std::shared_ptr<Component> comp)
{
    Component& c = *comp;
    c.owner = this;
    // Each turn handles the lowest set bit, then clears it: 0b0110 fills slot 1, then slot 2. The
    // component goes to the end of the list, so a slot already taken keeps its earlier holder.
    for (uint8_t bits = c.kindBits(); bits; bits &= bits - 1) {
        Component*& first = firstOfKind[static_cast<size_t>(std::countr_zero(bits))];
        if (!first) first = &c;
    }
    components.push_back(std::move(comp));
    ownTransform.MarkChanged();
    Engine::Get().ComponentAttached(c);
}

void GameObject::SetActive(bool on)
{
    if (activeFlag == on) return;
    activeFlag = on;
    ownTransform.MarkChanged();
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy()
{
    const Transform* p = ownTransform.parent();
    // An object switched on under an inactive parent stays inactive, and the early return then
    // spares its whole subtree.
    bool now = activeFlag && (!p || p->gameObject().activeCache);
    if (now == activeCache) return;
    // Stored before the children refresh, since they read it as their parent's state.
    activeCache = now;
    // Parents switch before children, as the steps of a tree run top-down.
    Engine::Get().ActiveInHierarchyChanged(*this, now);
    // Over a snapshot: a child that wakes may change the order of its siblings (a dialog
    // raises itself over the others).
    std::vector<Transform*> children;
    children.reserve(ownTransform.childCount());
    for (size_t i = 0; i < ownTransform.childCount(); ++i)
        children.push_back(ownTransform.GetChild(i));
    // The parent is checked again because the steps already run may have moved a child elsewhere.
    for (Transform* child : children)
        if (child->parent() == &ownTransform) child->gameObject().RefreshActiveInHierarchy();
}

std::vector<GameObject*> GameObject::AllInHierarchyOrder()
{
    std::vector<GameObject*> all;
    Engine::Get().CollectHierarchy(all);
    return all;
}

GameObject* GameObject::FirstActive(const std::vector<Transform*>& level,
                                    const std::function<bool(const GameObject&)>& wanted)
{
    // A switched-off object hides its whole tree, so the walk never enters one.
    for (Transform* t : level) {
        GameObject& go = *t->owner;
        if (!go.activeCache || go.isDestroyPending()) continue;
        if (wanted(go)) return &go;
        if (GameObject* found = FirstActive(t->children, wanted)) return found;
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name)
{
    return FirstActive(Engine::Get().roots,
                       [name](const GameObject& go) { return go.objectName == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag)
{
    return FirstActive(Engine::Get().roots,
                       [tag](const GameObject& go) { return go.objectTag == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> out;
    // The predicate refuses every object, so the walk never stops early and gathers all matches in
    // hierarchy order.
    FirstActive(Engine::Get().roots, [&](const GameObject& go) {
        if (go.objectTag == tag) out.push_back(const_cast<GameObject*>(&go));
        return false;
    });
    return out;
}

/*
 * Works out world values from local ones and the chain of parents. A change travels two ways:
 * MarkChanged stamps this transform and those above it, while MarkWorldDirty marks this one and
 * those below. The world matrix is rebuilt only when world() is next asked for. SetParent moves a
 * transform between child lists and the engine's roots.
 */
#include "platform/core/Transform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>

const Matrix4x4& Transform::world() const
{
    if (worldDirty) {
        // The parent's matrix is brought up to date first, which keeps clean transforms from
        // sitting below dirty ones; MarkWorldDirty relies on this to stop early.
        worldMatrix = parentTransform ? parentTransform->world() * localMatrix() : localMatrix();
        worldDirty = false;
        worldVersion = ++worldCount;
    }
    return worldMatrix;
}

void Transform::MarkWorldDirty()
{
    if (worldDirty) return; // so is everything below
    worldDirty = true;
    if (watchers) ++watchedChangeCount;
    for (Transform* c : children)
        c->MarkWorldDirty();
}

void Transform::MarkChanged()
{
    ++globalChangeCount;
    bool watched = false;
    for (Transform* t = this; t; t = t->parentTransform) {
        t->stamp = globalChangeCount;
        watched = watched || t->watchers;
    }
    if (watched) ++watchedChangeCount;
}

Vector3 Transform::position() const
{
    return parentTransform ? parentTransform->world().MultiplyPoint(localPos) : localPos;
}

void Transform::SetPosition(const Vector3& p)
{
    SetLocalPosition(parentTransform ? parentTransform->worldToLocalMatrix().MultiplyPoint(p) : p);
}

Quaternion Transform::rotation() const
{
    Quaternion q = localRot;
    // Parents go on the left, nearest first: root R, parent P and local L give R * P * L.
    for (const Transform* p = parentTransform; p; p = p->parentTransform) q = p->localRot * q;
    return q;
}

void Transform::SetRotation(const Quaternion& q)
{
    SetLocalRotation(parentTransform ? Quaternion::Inverse(parentTransform->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const
{
    Vector3 s = localScl;
    for (const Transform* p = parentTransform; p; p = p->parentTransform) s = Vector3::Scale(s, p->localScl);
    return s;
}

Transform& Transform::root()
{
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return *t;
}

void Transform::DetachFromParent()
{
    if (!parentTransform) return;
    // Done before the link is cleared, so the stamps of the old parent and those above it rise.
    // Afterwards the transform is in no child list, and the caller must file it.
    parentTransform->MarkChanged();
    std::erase(parentTransform->children, this);
    parentTransform = nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorld)
{
    if (newParent == parentTransform) return;
    if (newParent && newParent->IsChildOf(*this)) return; // no cycles
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    Engine& engine = Engine::Get();
    if (parentTransform) DetachFromParent();
    else engine.RemoveRoot(*this);
    parentTransform = newParent;
    if (newParent) newParent->children.push_back(this);
    else engine.AddRoot(*this);

    if (keepWorld) {
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        // A world scale of 6 under a parent scale of 2 gives 3; a parent scale of 0 gives 0.
        localScl = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
    // Needed even when the local values stay the same, since Assign then marks nothing; it also
    // covers localScl, written directly above.
    Touch();
    owner->RefreshActiveInHierarchy();
}

// At each step the first child of that name is taken, with no return to a later namesake; a
// missing name or an empty path gives null.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : t->children)
            if (c->owner->name() == part) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

int Transform::GetSiblingIndex() const
{
    const auto& list = parentTransform ? parentTransform->children : Engine::Get().roots;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index)
{
    auto& list = parentTransform ? parentTransform->children : Engine::Get().roots;
    // Taken out first, so index counts the other siblings: moving A to 1 in A, B, C gives B, A, C.
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    Touch();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// The walk starts at this transform, so it counts as its own child; SetParent thereby also refuses
// a transform as its own parent.
bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &other) return true;
    return false;
}

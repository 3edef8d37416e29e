// Position, rotation and scale of a scene object, relative to its parent, with ordered children.
#pragma once

#include "platform/core/Matrix4x4.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner; }

    const Vector3& localPosition() const { return localPos; }
    // Setting a value the transform already has (to the bit) changes nothing.
    void SetLocalPosition(const Vector3& p) { Assign(localPos, p); }
    const Quaternion& localRotation() const { return localRot; }
    void SetLocalRotation(const Quaternion& q) { Assign(localRot, q.normalized()); }
    // Puts back a local pose as localPosition() and localRotation() gave it, to the bit (the
    // rotation is not normalized again).
    void RestoreLocalPose(const Vector3& p, const Quaternion& q)
    {
        Assign(localPos, p);
        Assign(localRot, q);
    }
    const Vector3& localScale() const { return localScl; }
    void SetLocalScale(const Vector3& s) { Assign(localScl, s); }
    Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& deg) { SetRotation(Quaternion::Euler(deg)); }
    // World scale, ignoring any skew from rotated non-uniform parents.
    Vector3 lossyScale() const;

    Matrix4x4 localMatrix() const { return Matrix4x4::TRS(localPos, localRot, localScl); }
    // Kept from one change to the next: a transform and everything below it recompute only
    // after one of them, or a parent, moved.
    Matrix4x4 localToWorldMatrix() const { return world(); }
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }

    Transform* parent() const { return parentTransform; }
    Transform& root();
    // keepWorld: the object stays where it is in the world; otherwise its local values stay.
    void SetParent(Transform* newParent, bool keepWorld = true);
    size_t childCount() const { return children.size(); }
    Transform* GetChild(size_t i) const { return i < children.size() ? children[i] : nullptr; }
    // A direct child by name, or a path "a/b/c" of names.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;

    // Grows whenever this transform or any transform changes; cheap test for cached layouts.
    static uint64_t changeCount() { return globalChangeCount; }
    // Grows whenever this transform, its object (switched on or off, a component added,
    // switched or destroyed) or anything below it changes, or an object comes or goes below
    // it: a cheap test that a tree (a canvas) is still as it was.
    uint64_t treeStamp() const { return stamp; }
    // For components whose own state shapes the tree (a layout rectangle's size or anchors).
    void MarkChanged();
    // A watched transform (a canvas's) counts in watchedChanges() every change to its tree or
    // to where it stands in the world; calls nest.
    void Watch(bool on) { watchers += on ? 1 : -1; }
    static uint64_t watchedChanges() { return watchedChangeCount; }
    // Grows whenever the world matrix is worked out again after this transform or one above
    // it changed (numbers from one count for every transform): while it stays, so does the
    // matrix and the chain of parents above.
    uint64_t worldStamp() const
    {
        world();
        return worldVersion;
    }

  private:
    friend class GameObject;
    friend class Engine;
    void Touch()
    {
        MarkChanged();
        MarkWorldDirty();
    }
    const Matrix4x4& world() const;
    template <class V> void Assign(V& field, const V& value)
    {
        if (std::memcmp(&field, &value, sizeof value) == 0) return;
        field = value;
        Touch();
    }
    void MarkWorldDirty();
    void DetachFromParent();

    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    Vector3 localPos{0, 0, 0};
    Quaternion localRot{};
    Vector3 localScl{1, 1, 1};
    mutable Matrix4x4 worldMatrix;
    mutable bool worldDirty = true; // then every transform below is dirty too
    mutable uint64_t worldVersion = 0;
    int watchers = 0;
    uint64_t stamp = 0;
    static inline uint64_t globalChangeCount = 0;
    static inline uint64_t worldCount = 0;
    static inline uint64_t watchedChangeCount = 0;
};

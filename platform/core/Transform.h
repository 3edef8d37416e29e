// Position, rotation and scale of a scene object, relative to its parent, with ordered children.
#pragma once

#include "platform/core/Matrix4x4.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

#include <cstdint>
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
    void SetLocalPosition(const Vector3& p) { localPos = p; Touch(); }
    const Quaternion& localRotation() const { return localRot; }
    void SetLocalRotation(const Quaternion& q) { localRot = q.normalized(); Touch(); }
    const Vector3& localScale() const { return localScl; }
    void SetLocalScale(const Vector3& s) { localScl = s; Touch(); }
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
    Matrix4x4 localToWorldMatrix() const;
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

private:
    friend class GameObject;
    friend class Engine;
    void Touch() { ++globalChangeCount; }
    void DetachFromParent();

    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    Vector3 localPos{0, 0, 0};
    Quaternion localRot{};
    Vector3 localScl{1, 1, 1};
    static inline uint64_t globalChangeCount = 0;
};

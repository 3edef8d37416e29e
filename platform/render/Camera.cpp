/*
 * Turns world positions into screen pixels and back for an orthographic camera, and keeps the
 * enabled cameras in a registry from which the main one is picked. The matrix and stamp getters go
 * through Refresh, which rebuilds the cached matrices only when the view has changed. The point
 * conversions build on those getters.
 */
#include "platform/render/Camera.h"

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"

#include <algorithm>

void Camera::OnEnable()
{
    registry.push_back(this);
}

void Camera::OnDisable()
{
    std::erase(registry, this);
}

Camera* Camera::main()
{
    // Cameras are searched in the order they were enabled, so the earliest match wins.
    for (Camera* c : registry)
        if (c->gameObject().CompareTag(MAIN_CAMERA_TAG) && !c->isDestroyPending()) return c;
    return nullptr;
}

int Camera::pixelWidth() const
{
    return Screen::width();
}

int Camera::pixelHeight() const
{
    return Screen::height();
}

float Camera::aspect() const
{
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::Refresh() const
{
    const Transform& t = transform();
    const View now{t.worldStamp(), orthographicSize, pixelWidth(), pixelHeight()};
    // An unchanged view keeps its stamp, so callers can compare stamps to detect a change.
    if (viewKnown && now == view) return;
    view = now;
    viewKnown = true;
    stamp = ++viewCount;
    toCamera = Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
    // One world unit is the same number of pixels both ways: height / (2 * size).
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    // With size 5 and height 1000, k is 100: a point 2 units right of the camera lands 200 pixels
    // right of centre.
    float k = pixelHeight() / (2 * size);
    Matrix4x4 s;
    s.at(0, 0) = k;
    s.at(1, 1) = k;
    s.at(0, 3) = pixelWidth() * 0.5f;
    s.at(1, 3) = pixelHeight() * 0.5f;
    toScreen = s * toCamera;
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    Refresh();
    return toCamera;
}

Matrix4x4 Camera::worldToScreenMatrix() const
{
    Refresh();
    return toScreen;
}

uint64_t Camera::viewStamp() const
{
    Refresh();
    return stamp;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    return worldToScreenMatrix().MultiplyPoint(world);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    return worldToScreenMatrix().inverse().MultiplyPoint(screen);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const
{
    Vector3 s = WorldToScreenPoint(world);
    return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const
{
    return ScreenToWorldPoint({viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z});
}

Rect Camera::visibleWorldRect() const
{
    Vector3 p = transform().position();
    // The size is half the visible height: 5 at aspect 2 gives 20 by 10 units.
    float h = orthographicSize * 2;
    float w = h * aspect();
    return {p.x - w / 2, p.y - h / 2, w, h};
}

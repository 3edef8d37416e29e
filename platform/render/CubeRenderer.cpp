/*
 * Projects the six faces of a unit cube to the screen and draws those turned toward the viewer as
 * flat-shaded quads. Render builds each face's corners from FaceNormal and FaceUp, culls by screen
 * winding, shades what is left with Brightness and passes it to the context. A cube is convex, so
 * its visible faces never overlap and need no sorting by depth.
 */
#include "platform/render/CubeRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"

#include <algorithm>

Vector3 CubeRenderer::FaceNormal(int face)
{
    switch (face) {
    case FACE_RIGHT:
        return {1, 0, 0};
    case FACE_LEFT:
        return {-1, 0, 0};
    case FACE_TOP:
        return {0, 1, 0};
    case FACE_BOTTOM:
        return {0, -1, 0};
    case FACE_BACK:
        return {0, 0, 1};
    default:
        return {0, 0, -1};
    }
}

Vector3 CubeRenderer::FaceUp(int face)
{
    // Top and bottom need an up of their own: +y is parallel to their normals, and the cross
    // product in Render would be zero.
    switch (face) {
    case FACE_TOP:
        return {0, 0, 1};
    case FACE_BOTTOM:
        return {0, 0, -1};
    default:
        return {0, 1, 0};
    }
}

float CubeRenderer::Brightness(const Vector3& worldNormal) const
{
    float lit =
        std::max(0.0f, Vector3::Dot(worldNormal.normalized(), -lightDirection.normalized()));
    // With ambient 0.45, a face square to the light gets 0.45 + 0.55 * 1 = 1, one at lit 0.5 gets
    // 0.725, and one turned away stays at 0.45.
    return std::clamp(ambient + (1 - ambient) * lit, 0.0f, 1.0f);
}

void CubeRenderer::Render(RenderContext& context)
{
    Matrix4x4 local = transform().localToWorldMatrix();
    Matrix4x4 toScreen = context.worldToScreen() * local;
    for (int face = 0; face < 6; ++face) {
        Vector3 n = FaceNormal(face), up = FaceUp(face);
        // Seen from outside, normal x up points to the viewer's right (the world is left-handed).
        Vector3 right = Vector3::Cross(n, up);
        Vector3 centre = n * 0.5f;
        Vector3 local3[4] = {centre - right * 0.5f - up * 0.5f, centre + right * 0.5f - up * 0.5f,
                             centre + right * 0.5f + up * 0.5f, centre - right * 0.5f + up * 0.5f};
        Vector3 s[4];
        for (int i = 0; i < 4; ++i)
            s[i] = toScreen.MultiplyPoint(local3[i]);
        // The screen's y is up and depth points away, so a face toward the viewer winds
        // counter-clockwise on screen; anything else is a back face.
        float cross = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
        if (cross <= 0) continue;
        // Carries the transform's scale in its length, which Brightness normalises away.
        Vector3 worldNormal = local.MultiplyVector(n);
        float light = Brightness(worldNormal);
        Color tint{color.r * light, color.g * light, color.b * light, color.a};
        const Sprite* sprite = faces[face].get();
        const Texture2D* tex = sprite ? sprite->texture().get() : nullptr;
        Rect uv{0, 0, 1, 1};
        if (tex) {
            Rect a = sprite->rect();
            uv = {a.x / tex->width(), a.y / tex->height(), a.width / tex->width(),
                  a.height / tex->height()};
        }
        Vector2 q[4] = {s[0].xy(), s[1].xy(), s[2].xy(), s[3].xy()};
        context.DrawQuad(tex, uv, q, Color32::From(tint));
        // Drawn after the face on the same corners, so it blends over it; a culled face never gets
        // here.
        if (face == highlightFace && highlight > 0) {
            Color glow = highlightColor;
            glow.a *= std::min(highlight, 1.0f);
            context.DrawQuad(nullptr, {0, 0, 1, 1}, q, Color32::From(glow));
        }
    }
}

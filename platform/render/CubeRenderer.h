// Draws a cube with six textured faces and flat lighting, back faces culled: the die.
//
// The cube is centred on its object, edge length 1 in local units (scale it with the
// transform). Face k shows faces[k]; each face's picture is upright when seen from outside
// with the "up" named below (local axes):
//   FACE_RIGHT (+x, up +y), FACE_LEFT (-x, up +y), FACE_TOP (+y, up +z),
//   FACE_BOTTOM (-y, up -z), FACE_BACK (+z, up +y), FACE_FRONT (-z, up +y).
// FACE_FRONT looks at a camera that looks along +z from the cube's unrotated pose.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <array>
#include <memory>

class CubeRenderer final : public Renderer {
  public:
    static constexpr int FACE_RIGHT = 0, FACE_LEFT = 1, FACE_TOP = 2, FACE_BOTTOM = 3,
                         FACE_BACK = 4, FACE_FRONT = 5;

    std::array<std::shared_ptr<Sprite>, 6> faces; // an empty face draws in plain colour
    Color color = Color::white();
    // Direction the light travels, in world space (default: from the upper left, toward the board).
    Vector3 lightDirection{0.45f, -0.55f, 0.7f};
    float ambient = 0.45f; // brightness of a face turned away from the light
    // One face lit up (the number a throw is about to read), -1 for none: a glow of
    // highlightColor over it at `highlight` (0..1) of its strength.
    int highlightFace = -1;
    float highlight = 0;
    Color highlightColor{1, 0.82f, 0.3f, 0.45f};

    RenderQueue queue() const override { return RenderQueue::Mesh; }
    void Render(RenderContext& context) override;

    // Local outward normal and up direction of a face.
    static Vector3 FaceNormal(int face);
    static Vector3 FaceUp(int face);
    // How bright a face with this world normal is drawn, ambient..1.
    float Brightness(const Vector3& worldNormal) const;
};

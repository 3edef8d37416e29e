/*
 * Renders a cube with six differently coloured faces and reads the picture back to see which face
 * is shown, how many are drawn and how bright they are. CubeScene sets up camera and cube, a test
 * then changes rotation, light or surroundings, and Centre draws a frame and returns its middle
 * pixel. Draw call counts belong to the last frame, so they are read after one has been drawn.
 */
#include "HeadlessRender.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CubeRenderer.h"
#include "platform/render/SpriteRenderer.h"

#include <memory>

namespace {

std::shared_ptr<Sprite> Solid(Color32 c)
{
    auto t = std::make_shared<Texture2D>(4, 4);
    t->Fill(c);
    return Sprite::Create(t, 4);
}

// Indexed by face number. No two colours are alike, so one pixel is enough to tell which face is
// in front.
const Color32 FACE_COLOURS[6] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                 {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};

struct CubeScene {
    // Declared first so that the render setup exists before the constructor creates objects, and
    // is destroyed last.
    HeadlessRender r{200, 200};
    Camera* cam;
    CubeRenderer* cube;
    CubeScene()
    {
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag(Camera::MAIN_CAMERA_TAG);
        c->transform().SetPosition({0, 0, -10});
        cam = c->AddComponent<Camera>();
        cam->orthographicSize = 5;
        cam->backgroundColor = Color::black();
        GameObject* d = GameObject::Create("Die");
        d->transform().SetLocalScale({4, 4, 4});
        cube = d->AddComponent<CubeRenderer>();
        for (int f = 0; f < 6; ++f)
            cube->faces[f] = Solid(FACE_COLOURS[f]);
        cube->ambient = 1; // full light everywhere: colours read back as they are
    }
    // Draws a new frame on each call, so changes made to the scene since the last call show up.
    Color32 Centre()
    {
        Texture2D shot = r.Frame();
        return shot.GetPixel32(100, 100);
    }
};

TEST(CubeRenderer, ShowsTheFaceTurnedToTheCameraAndCullsTheRest)
{
    struct Case {
        const char* what;
        Vector3 euler;
        int face;
    } cases[] = {
        {"unrotated: the front face", {0, 0, 0}, CubeRenderer::FACE_FRONT},
        {"a quarter about y: the right face", {0, 90, 0}, CubeRenderer::FACE_RIGHT},
        {"a quarter back about y: the left face", {0, -90, 0}, CubeRenderer::FACE_LEFT},
        {"half about y: the back face", {0, 180, 0}, CubeRenderer::FACE_BACK},
        {"a quarter about x: the bottom face", {90, 0, 0}, CubeRenderer::FACE_BOTTOM},
        {"a quarter back about x: the top face", {-90, 0, 0}, CubeRenderer::FACE_TOP},
    };
    for (const Case& c : cases) {
        CubeScene s;
        s.cube->transform().SetRotation(Quaternion::Euler(c.euler));
        Color32 got = s.Centre();
        EXPECT_TRUE(Near(got, FACE_COLOURS[c.face])) << c.what << ": " << Describe(got);
        EXPECT_EQ(s.r.render->drawCallsLastFrame(), 1)
            << c.what << ": faces seen edge-on or from behind are culled";
    }
}

TEST(CubeRenderer, TumbledCubeShowsThreeFaces)
{
    CubeScene s;
    s.cube->transform().SetRotation(Quaternion::Euler(30, 40, 10));
    s.r.Frame();
    // At most three faces of a cube can point toward an orthographic camera, and a turn about all
    // three axes brings exactly three into view.
    EXPECT_EQ(s.r.render->drawCallsLastFrame(), 3);
}

TEST(CubeRenderer, FacesTowardTheLightAreBrighter)
{
    CubeScene s;
    s.cube->ambient = 0.4f;
    s.cube->lightDirection = {0, 0, 1}; // from the camera toward the board
    EXPECT_FLOAT_EQ(s.cube->Brightness({0, 0, -1}), 1) << "facing the light";
    EXPECT_FLOAT_EQ(s.cube->Brightness({0, 0, 1}), 0.4f) << "turned away: ambient only";
    // The normal is not of unit length, so Brightness has to normalise it: it lies 45 degrees off
    // the light, whose cosine is 0.7071, giving about 0.824.
    EXPECT_NEAR(s.cube->Brightness({0, 1, -1}), 0.4f + 0.6f * 0.7071f, 1e-3f);
    for (int f = 0; f < 6; ++f)
        s.cube->faces[f] = Solid({200, 200, 200, 255});
    // All faces are the same grey, so only the light can make a difference. The front face reads
    // about 200 when lit head-on and 200 * 0.4 = 80 when the light runs along it, well over the 50
    // asked for.
    Color32 lit = s.Centre();
    s.cube->lightDirection = {1, 0, 0};
    Color32 side = s.Centre();
    EXPECT_GT(lit.r, side.r + 50) << Describe(lit) << " vs " << Describe(side);
}

TEST(CubeRenderer, DrawsOverTheSpritesOfTheBoard)
{
    CubeScene s;
    GameObject* board = GameObject::Create("Board");
    board->transform().SetPosition({0, 0, 5});
    auto* sr = board->AddComponent<SpriteRenderer>();
    sr->sprite = Solid({255, 255, 255, 255});
    // The board lies behind the cube but has a high sorting order, and it covers the centre pixel;
    // the cube must win all the same.
    sr->sortingOrder = 100;
    board->transform().SetLocalScale({8, 8, 1});
    EXPECT_TRUE(Near(s.Centre(), FACE_COLOURS[CubeRenderer::FACE_FRONT]));
}

} // namespace

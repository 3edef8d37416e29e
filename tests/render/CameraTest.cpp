#include "HeadlessRender.h"

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace {

Camera* MakeCamera(Vector3 position, float size, const char* tag = Camera::MAIN_CAMERA_TAG)
{
    GameObject* go = GameObject::Create("Camera");
    go->SetTag(tag);
    go->transform().SetPosition(position);
    Camera* cam = go->AddComponent<Camera>();
    cam->orthographicSize = size;
    return cam;
}

TEST(Camera, SizeIsHalfTheViewHeight)
{
    HeadlessRender r(400, 200);
    Camera* cam = MakeCamera({10, 20, -50}, 30);
    struct Case {
        Vector3 world;
        Vector2 screen;
    } cases[] = {
        {{10, 20, 0}, {200, 100}}, // the camera's position is the screen's centre
        {{10, 50, 0}, {200, 200}}, // size above the centre is the top edge
        {{10, -10, 0}, {200, 0}},  // and below it the bottom edge
        {{70, 20, 0}, {400, 100}}, // the width follows the aspect (2:1)
        {{-50, -10, 0}, {0, 0}},   // lower-left corner
        {{13, 23, 7}, {210, 110}}, // depth does not move a point on screen
    };
    for (const Case& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(s.z, c.world.z + 50, 1e-3f) << "distance in front of the camera";
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_NEAR(back.z, c.world.z, 1e-3f);
    }
}

TEST(Camera, MainIsTheSwitchedOnCameraTaggedMainCamera)
{
    HeadlessRender r;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera({}, 5, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not the main one";
    Camera* main = MakeCamera({}, 5);
    EXPECT_EQ(Camera::main(), main);
    main->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    other->gameObject().SetTag(Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::main(), other) << "the tag is read at the call";
}

TEST(Camera, RotatedCameraSeesItsOwnAxes)
{
    HeadlessRender r(200, 200);
    Camera* cam = MakeCamera({0, 0, -10}, 10);
    cam->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    // Turned a quarter round about its view axis, the camera's right is world +y.
    Vector3 s = cam->WorldToScreenPoint({0, 5, 0});
    EXPECT_NEAR(s.x, 150, 1e-3f);
    EXPECT_NEAR(s.y, 100, 1e-3f);
}

} // namespace

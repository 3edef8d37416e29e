/*
 * Draws sprites through a camera and judges them by the pixels of the frame read back. A test
 * builds a Scene, adds sprites to it, calls r.Frame() to draw and fetch the picture, and looks up
 * colours at pixels, mostly found by passing world points through the camera's WorldToScreenPoint.
 * A change to a sprite, texture or renderer is seen in the next Frame, so a check after a change
 * draws anew. The last test reads no pixels and looks instead at the list of active renderers,
 * which is not tied to one Scene.
 */
#include "HeadlessRender.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

#include <memory>

namespace {

constexpr Color32 RED{255, 0, 0, 255}, BLUE{0, 0, 255, 255}, GREEN{0, 255, 0, 255},
    YELLOW{255, 255, 0, 255};

// 10 x 10 pixels, one colour per quarter: lower-left red, lower-right blue, upper-left green,
// upper-right yellow.
std::shared_ptr<Sprite> Quarters()
{
    auto tex = std::make_shared<Texture2D>(10, 10, "quarters");
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            tex->SetPixel32(x, y, y < 5 ? (x < 5 ? RED : BLUE) : (x < 5 ? GREEN : YELLOW));
    // 10 pixels to the unit make the 10 pixel picture one unit wide, so the scale given to
    // Scene::Sprite is also its width in world units.
    return Sprite::Create(tex, 10); // one world unit
}

// A 320 x 180 screen with one camera looking at the world's origin. The renderer is the first
// member, so it is built before the constructor body creates the camera's object. The origin lands
// on pixel (160, 90).
struct Scene {
    HeadlessRender r{320, 180};
    Camera* cam = nullptr;
    Scene()
    {
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag(Camera::MAIN_CAMERA_TAG);
        c->transform().SetPosition({0, 0, -10});
        cam = c->AddComponent<Camera>();
        // The size is half the height of the view: 180 pixels over 10 units.
        cam->orthographicSize = 5; // 18 pixels per unit on a 180 pixel high screen
        cam->backgroundColor = Color::black();
    }
    // Inside Scene this method hides the class of the same name, which is why the parameter's type
    // is written ::Sprite. The pointer returned lets a test change the sprite between frames.
    SpriteRenderer* Sprite(Vector3 at, float scale, std::shared_ptr<::Sprite> sprite)
    {
        GameObject* go = GameObject::Create("Sprite");
        go->transform().SetPosition(at);
        go->transform().SetLocalScale({scale, scale, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = std::move(sprite);
        return sr;
    }
};

// Screen points and the frame's rows both count from the bottom, so no flip is needed. The
// fraction is cut off, which gives the pixel that holds the point.
Color32 At(const Texture2D& shot, Vector3 p)
{
    return shot.GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
}

TEST(SpriteDrawing, RedSpriteLandsWhereTheCameraSays)
{
    Scene s;
    auto tex = std::make_shared<Texture2D>(4, 4);
    tex->Fill(RED);
    s.Sprite({2, 1, 0}, 1, Sprite::Create(tex, 4));
    Texture2D shot = s.r.Frame();
    Vector3 centre = s.cam->WorldToScreenPoint({2, 1, 0});
    // Two units right of the middle is 160 + 2 * 18 = 196, one unit up is 90 + 18 = 108.
    EXPECT_NEAR(centre.x, 196, 1e-3f);
    EXPECT_NEAR(centre.y, 108, 1e-3f);
    EXPECT_TRUE(Near(At(shot, centre), RED)) << Describe(At(shot, centre));
    // Edges: half a unit (9 pixels) each way, and black beyond.
    for (Vector3 inside : {Vector3{2.4f, 1.4f, 0}, Vector3{1.6f, 0.6f, 0}})
        EXPECT_TRUE(Near(At(shot, s.cam->WorldToScreenPoint(inside)), RED));
    // A tenth of a unit past the edge is nearly two pixels, enough for rounding not to blur the
    // answer.
    for (Vector3 outside :
         {Vector3{2.6f, 1, 0}, Vector3{1.4f, 1, 0}, Vector3{2, 1.6f, 0}, Vector3{2, 0.4f, 0}})
        EXPECT_TRUE(Near(At(shot, s.cam->WorldToScreenPoint(outside)), {0, 0, 0, 255}))
            << outside.x << "," << outside.y << " "
            << Describe(At(shot, s.cam->WorldToScreenPoint(outside)));
}

TEST(SpriteDrawing, RotationsMirrorAndTurnThePicture)
{
    struct Case {
        const char* what;
        Vector3 euler;
        Color32 lowerLeft, lowerRight, upperLeft, upperRight; // as seen on screen
    } cases[] = {
        {"upright", {0, 0, 0}, RED, BLUE, GREEN, YELLOW},
        {"180 about y mirrors left-right", {0, 180, 0}, BLUE, RED, YELLOW, GREEN},
        {"180 about z turns half round", {0, 0, 180}, YELLOW, GREEN, BLUE, RED},
        {"180 about x mirrors top-bottom", {180, 0, 0}, GREEN, YELLOW, RED, BLUE},
        {"90 about z turns a quarter", {0, 0, 90}, GREEN, RED, YELLOW, BLUE},
    };
    for (const Case& c : cases) {
        Scene s;
        // At scale 4 the picture reaches from -2 to 2 each way, so the points at 1 and -1 looked
        // at below are the middles of its quarters.
        SpriteRenderer* sr = s.Sprite({0, 0, 0}, 4, Quarters());
        sr->transform().SetRotation(Quaternion::Euler(c.euler));
        Texture2D shot = s.r.Frame();
        auto look = [&](float x, float y) {
            return At(shot, s.cam->WorldToScreenPoint({x, y, 0}));
        };
        EXPECT_TRUE(Near(look(-1, -1), c.lowerLeft))
            << c.what << " lower-left " << Describe(look(-1, -1));
        EXPECT_TRUE(Near(look(1, -1), c.lowerRight))
            << c.what << " lower-right " << Describe(look(1, -1));
        EXPECT_TRUE(Near(look(-1, 1), c.upperLeft))
            << c.what << " upper-left " << Describe(look(-1, 1));
        EXPECT_TRUE(Near(look(1, 1), c.upperRight))
            << c.what << " upper-right " << Describe(look(1, 1));
    }
}

TEST(SpriteDrawing, SortingOrderThenDepthDecideWhatIsOnTop)
{
    Scene s;
    auto solid = [](Color32 c) {
        auto t = std::make_shared<Texture2D>(2, 2);
        t->Fill(c);
        return Sprite::Create(t, 2);
    };
    SpriteRenderer* front = s.Sprite({0, 0, 0}, 2, solid(RED));
    SpriteRenderer* back = s.Sprite({0, 0, 0}, 2, solid(BLUE));
    Vector3 centre = s.cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_TRUE(Near(At(s.r.Frame(), centre), BLUE))
        << "same order and depth: the later one on top";
    front->sortingOrder = 1;
    EXPECT_TRUE(Near(At(s.r.Frame(), centre), RED)) << "higher sorting order on top";
    front->sortingOrder = 0;
    // The camera stands at z -10, so the blue sprite is now 15 units away and the red one 10. With
    // equal sorting orders the nearer one wins, although blue was added later.
    back->transform().SetPosition({0, 0, 5});
    EXPECT_TRUE(Near(At(s.r.Frame(), centre), RED)) << "the farther one is drawn first";
}

TEST(SpriteDrawing, TintAndSwitchOff)
{
    Scene s;
    auto t = std::make_shared<Texture2D>(2, 2);
    t->Fill({255, 255, 255, 255});
    SpriteRenderer* sr = s.Sprite({0, 0, 0}, 2, Sprite::Create(t, 2));
    // The tint multiplies the white texture, then its alpha blends it with the black behind: 255 *
    // 0.5 gives about 128 of green, while the screen itself stays opaque.
    sr->color = {0, 1, 0, 0.5f};
    Vector3 centre = s.cam->WorldToScreenPoint({0, 0, 0});
    Color32 half = At(s.r.Frame(), centre);
    EXPECT_TRUE(Near(half, {0, 128, 0, 255}))
        << "half-transparent green over black " << Describe(half);
    sr->SetEnabled(false);
    EXPECT_TRUE(Near(At(s.r.Frame(), centre), {0, 0, 0, 255}))
        << "a switched-off renderer draws nothing";
}

TEST(SpriteDrawing, ChangedTexturesUploadOnceAndSteadyFramesUploadNothing)
{
    Scene s;
    auto tex = std::make_shared<Texture2D>(2, 2);
    tex->Fill(RED);
    s.Sprite({0, 0, 0}, 2, Sprite::Create(tex, 2));
    Vector3 centre = s.cam->WorldToScreenPoint({0, 0, 0});
    s.r.Frame();
    // Read after the first frame, so that whatever had to be uploaded for it is already counted.
    uint64_t uploads = s.r.render->device().uploadCount();
    s.r.Frame();
    s.r.Frame();
    EXPECT_EQ(s.r.render->device().uploadCount(), uploads);
    tex->Fill(BLUE);
    EXPECT_TRUE(Near(At(s.r.Frame(), centre), BLUE)) << "a changed texture shows at the next frame";
    // Exactly one more: the changed texture goes up again and nothing else does.
    EXPECT_EQ(s.r.render->device().uploadCount(), uploads + 1);
}

TEST(SpriteDrawing, ASpriteWithoutPictureShowsTheMissingChecker)
{
    Scene s;
    s.Sprite({0, 0, 0}, 3, Sprite::Create(nullptr, 1));
    Texture2D shot = s.r.Frame();
    bool magenta = false;
    // A 40 pixel square around the middle of the screen. One magenta pixel is enough, so the test
    // does not depend on where the checker's squares fall.
    for (int y = 70; y < 110; ++y)
        for (int x = 140; x < 180; ++x)
            magenta |= Near(shot.GetPixel32(x, y), {255, 0, 255, 255});
    EXPECT_TRUE(magenta);
}

} // namespace

namespace {

TEST(SpriteDrawing, APartOfATextureShowsOnlyThatPart)
{
    // The bottom middle of a 3 x 3 grid of colours, as the message panel crops a picture.
    Scene s;
    auto tex = std::make_shared<Texture2D>(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // The middle column's lowest 10 rows are green below and yellow above. Red lies to
            // either side and blue over them, so a wrong crop shows by its colour.
            Color32 c = y >= 10 ? BLUE : x / 10 != 1 ? RED : y < 5 ? GREEN : YELLOW;
            tex->SetPixel32(x, y, c);
        }
    for (float scale : {1.0f, 3.0f, 4.7f}) {
        // The rectangle starts at x 10, y 0 and is 10 x 10 pixels, one unit at scale 1.
        SpriteRenderer* sr =
            s.Sprite({0, 0, 0}, scale, Sprite::Create(tex, {10, 0, 10, 10}, {0.5f, 0.5f}, 10));
        Texture2D shot = s.r.Frame();
        // q is the middle of a quarter. edge stops just short of the border at scale / 2: at scale
        // 1 it is 0.9 pixel inside, where blending with neighbouring texels would show first.
        float q = scale / 4, edge = scale * 0.45f;
        auto look = [&](float x, float y) {
            return At(shot, s.cam->WorldToScreenPoint({x, y, 0}));
        };
        EXPECT_TRUE(Near(look(-q, -q), GREEN)) << scale << " " << Describe(look(-q, -q));
        EXPECT_TRUE(Near(look(q, q), YELLOW)) << scale << " " << Describe(look(q, q));
        for (Vector2 p :
             {Vector2{-edge, q}, Vector2{edge, -q}, Vector2{0, edge}, Vector2{0, -edge}})
            EXPECT_FALSE(Near(look(p.x, p.y), RED) || Near(look(p.x, p.y), BLUE))
                << scale << " at " << p.x << "," << p.y << ": nothing from around the part";
        // Otherwise the sprites of earlier scales would stay in the scene with the next one.
        Object::Destroy(&sr->gameObject());
    }
}

} // namespace

// Switching renderers off and on in any order keeps the switched-on ones, in the order they were
// switched on.
TEST(SpriteDrawing, TheSwitchedOnListKeepsItsOrderThroughAnyMixOfSwitches)
{
    Scene s;
    auto t = std::make_shared<Texture2D>(2, 2);
    std::vector<SpriteRenderer*> all;
    for (int i = 0; i < 40; ++i)
        all.push_back(s.Sprite({0, 0, 0}, 1, Sprite::Create(t, 2)));
    for (int i = 0; i < 40; i += 3)
        all[static_cast<size_t>(i)]->SetEnabled(false);
    all[9]->SetEnabled(true); // back on: now the last switched on
    // Turns off 1, 8, 15, 22, 29 and 36. 15 and 36 are off already, so switching off twice is
    // covered too; 9 is not among them.
    for (int i = 1; i < 40; i += 7)
        all[static_cast<size_t>(i)]->SetEnabled(false);
    std::vector<Renderer*> expected;
    // 9 is a multiple of 3 and is left out here, then added at the end, because switching it on
    // again moved it behind the others.
    for (int i = 0; i < 40; ++i)
        if (i % 3 != 0 && (i - 1) % 7 != 0) expected.push_back(all[static_cast<size_t>(i)]);
    expected.push_back(all[9]);
    std::vector<Renderer*> sprites;
    // The camera or other code may use the same list, so only sprite renderers are compared.
    for (Renderer* r : Renderer::active())
        if (dynamic_cast<SpriteRenderer*>(r)) sprites.push_back(r);
    EXPECT_EQ(sprites, expected);
    for (SpriteRenderer* r : all)
        r->SetEnabled(false);
    for (Renderer* r : Renderer::active())
        EXPECT_EQ(dynamic_cast<SpriteRenderer*>(r), nullptr);
}

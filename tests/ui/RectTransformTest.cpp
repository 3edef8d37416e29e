/*
 * Checks where rectangles land on screen for given anchors, offsets, sizes and pivots. Most tests
 * place rectangles with UiBuilder, read their world corners and compare these with corners worked
 * out by hand, in screen pixels with the origin at the lower left. The canvas has a reference size
 * of 1920 x 1080, so sizes given in canvas units are multiplied by its scale on other screens.
 * After a parent or the screen changes size, the canvases are updated before the corners are read.
 */
#include "UiScene.h"

#include "platform/core/Transform.h"
#include "platform/ui/CanvasScaler.h"

namespace {

// The lower-left corner (x0, y0) and the upper-right one (x1, y1).
struct Corners {
    float x0, y0, x1, y1;
};

Corners WorldCorners(const RectTransform& rt)
{
    Vector3 c[4];
    rt.GetWorldCorners(c);
    // Corners 0 and 2 are diagonal opposites, enough to describe a rectangle that is not rotated.
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

void ExpectCorners(const Corners& got, const Corners& want, const std::string& what)
{
    EXPECT_NEAR(got.x0, want.x0, 0.01f) << what;
    EXPECT_NEAR(got.y0, want.y0, 0.01f) << what;
    EXPECT_NEAR(got.x1, want.x1, 0.01f) << what;
    EXPECT_NEAR(got.y1, want.y1, 0.01f) << what;
}

TEST(RectTransform, GeometryInAReferenceSizedCanvas)
{
    UiScene s(1920, 1080, false);
    struct Case {
        const char* what;
        // In order: lower anchor, upper anchor, anchored position, size delta and pivot, which is
        // the centre when left out. The size is the span between the anchors plus the delta: the
        // margin case gives 1920 - 40 = 1880 by 1080 - 20 = 1060, centred, hence 20 to 1900 and 10
        // to 1070.
        UiPlacement at;
        Corners screen;
    } cases[] = {
        {"centre point anchor",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
         {860, 490, 1060, 590}},
        {"lower-left anchor and pivot",
         {{0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}},
         {10, 20, 110, 70}},
        {"upper-right anchor and pivot",
         {{1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1, 1}},
         {1810, 1010, 1910, 1060}},
        {"stretched over the parent", {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, {0, 0, 1920, 1080}},
        {"stretched with a margin", {{0, 0}, {1, 1}, {0, 0}, {-40, -20}}, {20, 10, 1900, 1070}},
        {"top strip", {{0, 1}, {1, 1}, {0, 0}, {0, 100}, {0.5f, 1}}, {0, 980, 1920, 1080}},
        {"pivot on the left edge",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0, 0.5f}},
         {960, 490, 1160, 590}},
        {"middle half", {{0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}}, {480, 270, 1440, 810}},
        {"moved stretch", {{0, 0}, {1, 0.5f}, {30, -40}, {0, 0}}, {30, -40, 1950, 500}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = UiBuilder::CreateRect(s.root(), c.what, c.at);
        ExpectCorners(WorldCorners(*rt), c.screen, c.what);
        Rect r = rt->rect();
        EXPECT_NEAR(r.width, c.screen.x1 - c.screen.x0, 0.01f) << c.what;
        // With the pivot in the centre a width of 200 gives x = -100; with the pivot on the left
        // edge it gives 0.
        EXPECT_NEAR(r.x, -c.at.pivot.x * r.width, 0.01f)
            << c.what << ": the rectangle is relative to the pivot";
    }
}

TEST(RectTransform, NestedRectanglesFollowTheirParent)
{
    UiScene s(1920, 1080, false);
    // Covers 10 to 110 across and 20 to 70 up. The expected corners below start from these: the
    // centre is (60, 45), an offset of (5, -5) moves it to (65, 40), and a 10 x 10 box then spans
    // 60 to 70 and 35 to 45.
    RectTransform* parent =
        UiBuilder::CreateRect(s.root(), "Parent", {{0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}});
    struct Case {
        const char* what;
        UiPlacement at;
        Corners screen;
    } cases[] = {
        {"stretch with a margin", {{0, 0}, {1, 1}, {0, 0}, {-10, -10}}, {15, 25, 105, 65}},
        {"lower-right corner", {{1, 0}, {1, 0}, {0, 0}, {20, 10}, {1, 0}}, {90, 20, 110, 30}},
        {"centre offset", {{0.5f, 0.5f}, {0.5f, 0.5f}, {5, -5}, {10, 10}}, {60, 35, 70, 45}},
    };
    for (const Case& c : cases) {
        RectTransform* child = UiBuilder::CreateRect(&parent->transform(), c.what, c.at);
        ExpectCorners(WorldCorners(*child), c.screen, c.what);
        // A stretched child has no margin of its own, so it must match its parent's corners
        // exactly, one level further down.
        RectTransform* grandchild =
            UiBuilder::CreateRect(&child->transform(), "Inner", UiPlacement::Stretch());
        ExpectCorners(WorldCorners(*grandchild), c.screen,
                      std::string(c.what) + " (stretched grandchild)");
    }
    // Growing the parent moves what is anchored to its far corner and stretches what fills it.
    RectTransform* corner = UiBuilder::CreateRect(&parent->transform(), "Corner",
                                                  {{1, 1}, {1, 1}, {0, 0}, {10, 10}, {1, 1}});
    RectTransform* fill =
        UiBuilder::CreateRect(&parent->transform(), "Fill", UiPlacement::Stretch());
    // The parent's pivot is its lower-left corner, so that corner stays at (10, 20) and the growth
    // goes right and up, to (210, 120).
    parent->SetSizeDelta({200, 100});
    Canvas::ForceUpdateCanvases();
    ExpectCorners(WorldCorners(*corner), {200, 110, 210, 120}, "corner after the parent grew");
    ExpectCorners(WorldCorners(*fill), {10, 20, 210, 120}, "fill after the parent grew");
}

TEST(RectTransform, CanvasScalesForOtherScreens)
{
    struct Case {
        int width, height;
        // For the square screen the two ratios are 1080 / 1920 = 0.5625 and 1080 / 1080 = 1. Their
        // geometric mean is 0.75, whereas a plain average would give about 0.78. The canvas is
        // then 1080 / 0.75 = 1440 units on each side.
        float scale;
        Vector2 canvasSize;
    } cases[] = {
        {1920, 1080, 1, {1920, 1080}},
        {1280, 720, 2.0f / 3, {1920, 1080}},
        {2560, 1440, 4.0f / 3, {1920, 1080}},
        {1080, 1080, 0.75f, {1440, 1440}}, // a square screen: width and height weigh half each
    };
    for (const Case& c : cases) {
        UiScene s(c.width, c.height, false);
        std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(s.canvas->scaleFactor(), c.scale, 1e-3f) << what;
        Rect canvasRect = s.canvas->rectTransform().rect();
        EXPECT_NEAR(canvasRect.width, c.canvasSize.x, 0.05f) << what;
        EXPECT_NEAR(canvasRect.height, c.canvasSize.y, 0.05f) << what;
        // A 100 x 50 box in the upper-right corner keeps its place and its share of the screen.
        RectTransform* box =
            UiBuilder::CreateRect(s.root(), "Box", {{1, 1}, {1, 1}, {0, 0}, {100, 50}, {1, 1}});
        // On the square screen the box is 75 x 37.5 pixels, so its lower-left corner is at (1005,
        // 1042.5).
        ExpectCorners(
            WorldCorners(*box),
            {c.width - 100 * c.scale, c.height - 50 * c.scale, float(c.width), float(c.height)},
            what);
        RectTransform* full = UiBuilder::CreateRect(s.root(), "Full", UiPlacement::Stretch());
        ExpectCorners(WorldCorners(*full), {0, 0, float(c.width), float(c.height)},
                      what + " stretched");
    }
}

TEST(RectTransform, CanvasFollowsAResizedWindow)
{
    UiScene s(1920, 1080, false);
    RectTransform* box =
        UiBuilder::CreateRect(s.root(), "Box", {{1, 0}, {1, 0}, {0, 0}, {100, 100}, {1, 0}});
    // The scale drops from 1 to 2/3, so the 100-unit box shrinks to 66.667 pixels and stays in the
    // lower-right corner.
    Screen::SetSize(1280, 720);
    Canvas::ForceUpdateCanvases();
    ExpectCorners(WorldCorners(*box), {1280 - 66.667f, 0, 1280, 66.667f}, "after the resize");
}

TEST(RectTransform, LayingAnObjectOverTheCanvasCoversItsAnchorArea)
{
    UiScene s(1280, 720, false);
    // A panel built elsewhere, then moved under the canvas keeping its world place.
    RectTransform* panel =
        UiBuilder::CreateRect(nullptr, "Panel", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    panel->transform().SetPosition({37, -12, 0});
    panel->transform().SetLocalScale({2, 2, 2});
    // The second argument keeps the world place, so the local values are recalculated against the
    // canvas and no longer match those given at creation.
    panel->transform().SetParent(s.root(), true);
    EXPECT_NE(panel->anchoredPosition(), (Vector2{0, 0}))
        << "keeping its world place moved its anchored position";
    // Anchors from 0 to 1 cover the parent only with a zero position, a zero size delta and a
    // scale of 1, so all three are set again after the move.
    panel->SetAnchoredPosition({0, 0});
    panel->SetSizeDelta({0, 0});
    panel->transform().SetLocalScale({1, 1, 1});
    ExpectCorners(WorldCorners(*panel), {0, 0, 1280, 720}, "the whole screen");
}

TEST(RectTransform, OffsetsAndSizeWithCurrentAnchors)
{
    UiScene s(1920, 1080, false);
    RectTransform* rt = UiBuilder::CreateRect(s.root(), "R", UiPlacement::Stretch());
    // Offsets are measured from the anchors, here the screen's corners: 1920 - 30 = 1890 and 1080
    // - 40 = 1040. Setting the second offset must leave the first one in place.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectCorners(WorldCorners(*rt), {10, 20, 1890, 1040}, "offsets");
    EXPECT_NEAR(rt->offsetMin().x, 10, 1e-3f);
    EXPECT_NEAR(rt->offsetMax().y, -40, 1e-3f);
    RectTransform* fixed =
        UiBuilder::CreateRect(s.root(), "F", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}});
    // The anchors stay and the size delta absorbs the difference. They span half of 1920, or 960,
    // so a width of 300 needs a delta of -660.
    fixed->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(fixed->rect().width, 300, 1e-3f);
    EXPECT_NEAR(fixed->sizeDelta().x, 300 - 960, 1e-3f);
}

TEST(RectTransform, ScreenPointsToLocalPoints)
{
    UiScene s(1280, 720, false);
    RectTransform* rt =
        UiBuilder::CreateRect(s.root(), "R", {{0, 0}, {0, 0}, {0, 0}, {300, 150}, {0, 0}});
    Vector2 local;
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({100, 50}, local));
    EXPECT_NEAR(local.x, 150, 0.01f) << "canvas units are 1.5 screen pixels here";
    EXPECT_NEAR(local.y, 75, 0.01f);
    // The rectangle is 300 x 150 units, or 200 x 100 pixels, so these two points lie just inside
    // and just outside its right edge.
    EXPECT_TRUE(rt->ContainsScreenPoint({199, 99}));
    EXPECT_FALSE(rt->ContainsScreenPoint({201, 50}));
    // Mirrored, like a front camera's preview: the same screen point maps to the other side.
    rt->SetPivot({0.5f, 0.5f});
    // Puts the rectangle back over the same area after the pivot moved to its centre, so the half
    // turn mirrors it in place. Screen x 50 is 75 units, which is 75 left of the pivot; mirrored,
    // it reads +75.
    rt->SetAnchoredPosition({150, 75});
    rt->transform().SetRotation(Quaternion::Euler(0, 180, 0));
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({50, 50}, local));
    EXPECT_NEAR(local.x, 75, 0.01f);
}

} // namespace

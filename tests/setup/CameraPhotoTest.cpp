// The photo's pixel work: the centred circle, the mirrors, and the preview pose per orientation.
#include "setup/CameraPhoto.h"

#include <gtest/gtest.h>

namespace {

// Every pixel tells where it came from: column in red (low byte) and green (high byte), row in
// blue, opaque.
std::shared_ptr<Texture2D> Coordinates(int w, int h)
{
    auto tex = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex->SetPixel32(x, y,
                            {static_cast<uint8_t>(x & 255), static_cast<uint8_t>(x >> 8),
                             static_cast<uint8_t>(y & 255), 255});
    return tex;
}

int SourceColumn(Color32 p)
{
    return p.r | (p.g << 8);
}

struct CutCase {
    int width, height, radius;
    int size, firstColumn, lastColumn, firstRow;
};

// "640x480_radius0": a test name, and what a failure prints.
void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.width << "x" << c.height << "_radius" << c.radius;
}

class CutCircleTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutCircleTest, TakesTheCentredSquare)
{
    const CutCase c = GetParam();
    auto photo = Coordinates(c.width, c.height);
    auto cut = CameraPhoto::CutCircle(*photo, c.radius);
    ASSERT_EQ(cut->width(), c.size);
    ASSERT_EQ(cut->height(), c.size);

    // The middle row runs from edge to edge of the circle: both ends are kept.
    const int mid = c.size / 2;
    EXPECT_EQ(SourceColumn(cut->GetPixel32(0, mid)), c.firstColumn);
    EXPECT_EQ(SourceColumn(cut->GetPixel32(c.size - 1, mid)), c.lastColumn);
    EXPECT_EQ(cut->GetPixel32(mid, 0).b, c.firstRow & 255);
    EXPECT_EQ(cut->GetPixel32(mid, 0).a, 255);
    // Corners lie outside the circle.
    for (auto [x, y] :
         {std::pair{0, 0}, {c.size - 1, 0}, {0, c.size - 1}, {c.size - 1, c.size - 1}})
        EXPECT_EQ(cut->GetPixel32(x, y), (Color32{0, 0, 0, 0})) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Feeds, CutCircleTest,
                         ::testing::Values(CutCase{640, 480, 0, 480, 80, 559, 0},
                                           CutCase{1280, 720, 0, 720, 280, 999, 0},
                                           // A portrait feed: rows are cut instead.
                                           CutCase{480, 640, 0, 480, 0, 479, 80},
                                           // Radius wider than the picture: the largest circle.
                                           CutCase{640, 480, 1000, 480, 80, 559, 0},
                                           // A smaller circle stays centred.
                                           CutCase{640, 480, 100, 200, 220, 419, 140},
                                           // Odd sizes drop the half pixel on the same side.
                                           CutCase{641, 481, 0, 480, 80, 559, 0}),
                         ::testing::PrintToStringParamName());

TEST(CutCircle, KeepsThePixelAtExactlyTheRadius)
{
    auto cut = CameraPhoto::CutCircle(*Coordinates(640, 480), 0);
    // (240, 0) is exactly 240 from the centre (240, 240); (0, 0) is about 339 away.
    EXPECT_EQ(cut->GetPixel32(240, 0).a, 255);
    EXPECT_EQ(SourceColumn(cut->GetPixel32(240, 0)), 320);
    EXPECT_EQ(cut->GetPixel32(0, 0).a, 0);
    // Just outside the radius on the diagonal-ish: (240 - 144, 240 - 193) is 240.8 away.
    EXPECT_EQ(cut->GetPixel32(96, 47).a, 0);
    EXPECT_EQ(cut->GetPixel32(96, 48).a, 255); // 240.0 away
}

struct MirrorCase {
    Vector2 symmetry;
    int sourceOfOriginX, sourceOfOriginY; // where pixel (0, 0) of the result comes from
};

TEST(DoSymmetry, MirrorsAsEachSymmetrySays)
{
    auto photo = Coordinates(4, 3);
    for (const MirrorCase c : {MirrorCase{{1, 1}, 3, 2}, {{0, 1}, 3, 0}, {{1, 0}, 0, 2}}) {
        auto out = CameraPhoto::DoSymmetry(photo, c.symmetry);
        ASSERT_NE(out, photo);
        ASSERT_EQ(out->width(), 4);
        ASSERT_EQ(out->height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                int sx = c.sourceOfOriginX == 0 ? x : 3 - x;
                int sy = c.sourceOfOriginY == 0 ? y : 2 - y;
                EXPECT_EQ(out->GetPixel32(x, y), photo->GetPixel32(sx, sy))
                    << c.symmetry.x << c.symmetry.y << " at " << x << "," << y;
            }
    }
}

TEST(DoSymmetry, NoSymmetryGivesTheSamePicture)
{
    auto photo = Coordinates(4, 3);
    EXPECT_EQ(CameraPhoto::DoSymmetry(photo, {0, 0}), photo);
}

TEST(PreviewPose, FollowsTheOrientationTable)
{
    struct Row {
        ScreenOrientation orientation;
        bool front;
        Vector3 rotation;
        Vector2 symmetry;
    };
    const Row rows[] = {
        {ScreenOrientation::LandscapeRight, true, {0, 180, 180}, {1, 0}},
        {ScreenOrientation::LandscapeRight, false, {0, 0, 180}, {1, 1}},
        {ScreenOrientation::LandscapeLeft, true, {0, 180, 0}, {0, 1}},
        {ScreenOrientation::LandscapeLeft, false, {0, 0, 0}, {0, 0}},
    };
    for (const Row& r : rows) {
        auto pose = CameraPhoto::PoseFor(r.orientation, r.front);
        ASSERT_TRUE(pose.has_value());
        EXPECT_EQ(pose->rotation, r.rotation);
        EXPECT_EQ(pose->symmetry, r.symmetry);
    }
    EXPECT_FALSE(CameraPhoto::PoseFor(ScreenOrientation::Portrait, true).has_value());
    EXPECT_FALSE(CameraPhoto::PoseFor(ScreenOrientation::Portrait, false).has_value());
}

TEST(PreviewPose, LandscapeRightBackCameraTurnsThePhotoHalfway)
{
    auto photo = Coordinates(640, 480);
    auto pose = CameraPhoto::PoseFor(ScreenOrientation::LandscapeRight, false);
    auto out = CameraPhoto::DoSymmetry(photo, pose->symmetry);
    EXPECT_EQ(out->GetPixel32(0, 0), photo->GetPixel32(639, 479));
}

} // namespace

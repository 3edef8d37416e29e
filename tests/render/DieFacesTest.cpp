// The die's faces: opposite sides sum to seven, each face shows its count of pips, and a dressed
// cube wears them in that order.
#include "platform/render/DieFaces.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"
#include "platform/render/CubeRenderer.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Dark, separate blobs along the face's pixel rows: a pip count read off the picture itself.
int CountPips(const Texture2D& face)
{
    // The face is taken to be square: its width serves as its height too, here and in the bounds
    // check below.
    const int n = face.width();
    std::vector<int> label(n * n, 0);
    // Only the green channel decides, so a pixel with green 119 is dark and one with 120 is not.
    auto dark = [&](int x, int y) { return face.GetPixel32(x, y).g < 120; };
    int blobs = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // A label other than 0 means the pixel already belongs to a counted blob, so a blob is
            // counted once, at its first pixel in row order.
            if (!dark(x, y) || label[y * n + x]) continue;
            ++blobs;
            std::vector<std::pair<int, int>> stack{{x, y}};
            // Pixels are labelled when pushed, not when popped, so none enters the stack twice.
            label[y * n + x] = blobs;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                // Four neighbours, no diagonals: dark pixels that touch only at a corner count as
                // separate blobs.
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
                    if (!dark(nx, ny) || label[ny * n + nx]) continue;
                    label[ny * n + nx] = blobs;
                    stack.push_back({nx, ny});
                }
            }
        }
    return blobs;
}

TEST(DieFaces, OppositeSidesSumToSevenAndEachFaceShowsItsPips)
{
    for (int face = 0; face < 6; ++face) {
        const int pips = DieFaces::PIPS_ON[face];
        EXPECT_EQ(DieFaces::FaceShowing(pips), face);
        for (int other = 0; other < 6; ++other) {
            const float facing =
                Vector3::Dot(CubeRenderer::FaceNormal(face), CubeRenderer::FaceNormal(other));
            // Opposite unit normals give -1, perpendicular ones 0 and a face with itself 1, so the
            // limit picks just the opposite side.
            if (facing < -0.5f) {
                EXPECT_EQ(pips + DieFaces::PIPS_ON[other], 7) << face << " faces " << other;
            }
        }
        auto sprite = DieFaces::Face(pips);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(CountPips(*sprite->texture()), pips);
    }
    // 0 and 7 lie just outside the range of 1 to 6 pips and give no sprite.
    EXPECT_EQ(DieFaces::Face(0), nullptr);
    EXPECT_EQ(DieFaces::Face(7), nullptr);
}

TEST(DieFaces, ADressedCubeWearsTheSharedFaces)
{
    Engine engine;
    auto* cube = GameObject::Create("Die")->AddComponent<CubeRenderer>();
    DieFaces::Dress(*cube);
    // Compares pointers, not pixels: Face has to hand out the same sprite at every call for this
    // to hold.
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(cube->faces[face], DieFaces::Face(DieFaces::PIPS_ON[face])) << face;
}

} // namespace

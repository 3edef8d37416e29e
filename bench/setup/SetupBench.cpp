// The setup screen's pixel work, each as a ratio to a floor measured in the same run:
//   - a hue change of the colour picker (the 100 x 100 square rebuilt, one HSV conversion per
//     texel), against writing the same texels with one colour;
//   - a photo (the 640 x 480 camera picture copied, mirrored and cut round), against one plain
//     copy of the picture.
//
//   setup_bench [--rounds N]
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "services/ColorPicker.h"
#include "setup/CameraPhoto.h"

#include "bench/support/BenchTiming.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int SQUARE = 100; // the picker's texture side, as the game builds it
constexpr int CAMERA_W = 640, CAMERA_H = 480;

} // namespace

int main(int argc, char** argv)
{
    int rounds = RoundsFlag(argc, argv);
    Log::SetEcho(false);
    size_t sink = 0;

    // A hue change: the whole square in the new hue.
    float hue = 0;
    double gradient = Median(rounds, 400, [&] {
        hue = hue + 0.013f > 1 ? 0 : hue + 0.013f;
        sink += ColorPicker::MakeGradient(hue, SQUARE)->pixels()[SQUARE * SQUARE - 1].r;
    });
    double fill = Median(rounds, 400, [&] {
        auto tex = std::make_shared<Texture2D>(SQUARE, SQUARE);
        Color32* p = tex->mutablePixels();
        const Color32 c = Color32::From(Color(hue, 0.5f, 0.25f));
        for (int i = 0; i < SQUARE * SQUARE; ++i)
            p[i] = c;
        tex->MarkChanged();
        sink += tex->pixels()[SQUARE * SQUARE - 1].r;
    });
    Report("colour picker hue change", gradient, fill);

    // A photo from a mirrored (front) camera: copy, mirror, round cut.
    Texture2D feed(CAMERA_W, CAMERA_H);
    for (int y = 0; y < CAMERA_H; ++y)
        for (int x = 0; x < CAMERA_W; ++x)
            feed.SetPixel32(x, y, {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
    double photo = Median(rounds, 40, [&] {
        auto copy = std::make_shared<Texture2D>(feed);
        auto cut = CameraPhoto::CutCircle(*CameraPhoto::DoSymmetry(copy, {0, 1}), 0);
        sink += cut->pixels()[cut->width() * 240 + 240].r;
    });
    double copy = Median(rounds, 40, [&] {
        auto plain = std::make_shared<Texture2D>(feed);
        sink += plain->pixels()[CAMERA_W * 240 + 240].r;
    });
    Report("photo: copy, mirror, round cut", photo, copy);

    return sink == 42 ? 1 : 0; // keeps the work from being optimised away
}

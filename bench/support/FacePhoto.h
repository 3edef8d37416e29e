// A face-like photo for the benchmarks that carry players' photos: soft light, a round cut, and
// the sensor noise of a real camera, which is what makes photos large as PNG.
#pragma once

#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

constexpr int PHOTO_SIDE = 480;

inline std::shared_ptr<Texture2D> FacePhoto(int seed)
{
    auto texture = std::make_shared<Texture2D>(PHOTO_SIDE, PHOTO_SIDE, "photo");
    std::mt19937 noise(static_cast<uint32_t>(seed));
    std::uniform_int_distribution<int> grain(-6, 6);
    const float c = PHOTO_SIDE / 2.0f;
    Color32* px = texture->mutablePixels();
    for (int y = 0; y < PHOTO_SIDE; ++y)
        for (int x = 0; x < PHOTO_SIDE; ++x) {
            float d = std::hypot(x - c, y - c) / c;
            auto channel = [&](float base) {
                int v = static_cast<int>(base * (1.1f - 0.5f * d)) + grain(noise);
                return static_cast<uint8_t>(std::clamp(v, 0, 255));
            };
            px[y * PHOTO_SIDE + x] = {channel(200 + seed * 3), channel(150), channel(120),
                                      static_cast<uint8_t>(d <= 1 ? 255 : 0)};
        }
    texture->MarkChanged();
    return texture;
}

#include "setup/CameraPhoto.h"

#include <cstdlib>

std::optional<CameraPhoto::PreviewPose> CameraPhoto::PoseFor(ScreenOrientation orientation,
                                                             bool frontFacing)
{
    switch (orientation) {
    case ScreenOrientation::LandscapeRight:
        if (frontFacing) return PreviewPose{{0, 180, 180}, {1, 0}};
        return PreviewPose{{0, 0, 180}, {1, 1}};
    case ScreenOrientation::LandscapeLeft:
        if (frontFacing) return PreviewPose{{0, 180, 0}, {0, 1}};
        return PreviewPose{{0, 0, 0}, {0, 0}};
    default:
        return std::nullopt;
    }
}

std::shared_ptr<Texture2D> CameraPhoto::CutCircle(const Texture2D& photo, int radius)
{
    const int w = photo.width(), h = photo.height();
    const int half = std::min(w, h) / 2;
    const int r = (radius > 0 && radius < half) ? radius : half;
    const int size = 2 * r;
    // Integer halves drop the fraction before the sign goes, so odd sizes lean the same way.
    const int dx = std::abs((size - w) / 2);
    const int dy = std::abs((size - h) / 2);

    auto cut = std::make_shared<Texture2D>(size, size, "Photo");
    const Color32* src = photo.pixels().data();
    Color32* dst = cut->mutablePixels();
    const int centre = size / 2;
    const long long r2 = static_cast<long long>(r) * r;
    for (int y = 0; y < size; ++y) {
        const long long ry = y - centre;
        for (int x = 0; x < size; ++x) {
            const long long rx = x - centre;
            if (rx * rx + ry * ry > r2)
                dst[y * size + x] = Color32{0, 0, 0, 0};
            else
                dst[y * size + x] = src[(y + dy) * w + (x + dx)];
        }
    }
    cut->MarkChanged();
    return cut;
}

std::shared_ptr<Texture2D> CameraPhoto::DoSymmetry(const std::shared_ptr<Texture2D>& photo,
                                                   Vector2 symmetry)
{
    const bool flipY = symmetry.x != 0, flipX = symmetry.y != 0;
    if (!flipX && !flipY) return photo;
    const int w = photo->width(), h = photo->height();
    auto mirrored = std::make_shared<Texture2D>(w, h, photo->name());
    const Color32* src = photo->pixels().data();
    Color32* dst = mirrored->mutablePixels();
    for (int y = 0; y < h; ++y) {
        const int sy = flipY ? h - 1 - y : y;
        for (int x = 0; x < w; ++x) {
            const int sx = flipX ? w - 1 - x : x;
            dst[y * w + x] = src[sy * w + sx];
        }
    }
    mirrored->MarkChanged();
    return mirrored;
}

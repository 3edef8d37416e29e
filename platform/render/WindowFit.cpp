/*
 * Corrects a remembered window size and place against the displays' usable areas. Fit picks one
 * area through DisplayOf, which compares the shared pixels that Overlap counts, then either
 * replaces a size that area can't hold or shifts the window inside it.
 */
#include "platform/render/WindowFit.h"

#include <algorithm>

namespace {
// Sums are made in long long because a kept position plus a width could overflow int. Areas that
// only touch share 0.
long long Overlap(const WindowSettings& w, const WindowFit::Area& a)
{
    const long long left = std::max<long long>(w.x, a.x),
                    right = std::min<long long>(static_cast<long long>(w.x) + w.width,
                                                static_cast<long long>(a.x) + a.width);
    const long long top = std::max<long long>(w.y, a.y),
                    bottom = std::min<long long>(static_cast<long long>(w.y) + w.height,
                                                 static_cast<long long>(a.y) + a.height);
    return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

std::string SizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}
} // namespace

const WindowFit::Area& WindowFit::DisplayOf(const WindowSettings& kept,
                                            const std::vector<Area>& usable)
{
    // Needs a non-empty list, which Fit checks first; the result refers into that list.
    const Area* best = &usable.front();
    long long most = 0;
    if (kept.positioned)
        for (const Area& area : usable)
            if (long long shared = Overlap(kept, area); shared > most) {
                most = shared;
                best = &area;
            }
    return *best;
}

WindowSettings WindowFit::Fit(WindowSettings kept, const std::vector<Area>& usable,
                              std::string* note)
{
    if (note) note->clear();
    if (usable.empty() || usable.front().width <= 0 || usable.front().height <= 0) return kept;
    const Area& area = DisplayOf(kept, usable);
    if (kept.width > area.width || kept.height > area.height) {
        if (note)
            *note = "the kept size " + SizeText(kept.width, kept.height) +
                    " is larger than the screen's " + SizeText(area.width, area.height);
        // On an area of 1366x700 a kept 1920x1080 becomes 1280x700.
        kept.width = std::min(USUAL_WIDTH, area.width);
        kept.height = std::min(USUAL_HEIGHT, area.height);
        kept.fullscreen = false; // it was left on some other, larger screen
        kept.positioned = false; // centred
        return kept;
    }
    if (!kept.positioned) return kept;
    // The size check above keeps the upper bound from falling below the lower one, as std::clamp
    // requires. With a 1920-wide area at 0 and a width of 1280, x 900 becomes 640.
    const int x = std::clamp(kept.x, area.x, area.x + area.width - kept.width);
    const int y = std::clamp(kept.y, area.y, area.y + area.height - kept.height);
    if ((x != kept.x || y != kept.y) && note)
        *note = "the kept place " + std::to_string(kept.x) + "," + std::to_string(kept.y) +
                " is off the screen";
    kept.x = x;
    kept.y = y;
    return kept;
}

// What a finger can't press well on screen: a widget whose press area is under 44 x 44 window
// points, or two widgets whose press areas overlap (a tap between them may take either).
// Counts what a press reaches now: switched on and not covered; a board's fields and a
// dialog's backdrop (a tap beside the card) are left out.
#pragma once

#include "platform/ui/UiSnapshot.h"

#include <sstream>
#include <string>
#include <vector>

inline std::string FingerFaults(const std::vector<UiSnapshot::Widget>& widgets)
{
    constexpr float FINGER = 44;
    std::vector<const UiSnapshot::Widget*> pressable;
    for (const auto& w : widgets)
        if (w.enabled && w.onTop && !w.path.starts_with("Track/") && w.name != "Backdrop")
            pressable.push_back(&w);
    auto area = [](const UiSnapshot::Widget& w) { return w.press.width > 0 ? w.press : w.window; };
    std::ostringstream out;
    for (size_t i = 0; i < pressable.size(); ++i) {
        const Rect a = area(*pressable[i]);
        if (a.width < FINGER - 0.01f || a.height < FINGER - 0.01f) // as the dump rounds
            out << "\n  " << pressable[i]->path << " presses in " << a.width << "x" << a.height;
        for (size_t j = i + 1; j < pressable.size(); ++j) {
            const Rect b = area(*pressable[j]);
            // Areas that meet at an edge are apart; a hundredth of a pixel is rounding.
            constexpr float EDGE = 0.01f;
            if (a.xMin() < b.xMax() - EDGE && b.xMin() < a.xMax() - EDGE &&
                a.yMin() < b.yMax() - EDGE && b.yMin() < a.yMax() - EDGE)
                out << "\n  " << pressable[i]->path << " overlaps " << pressable[j]->path;
        }
    }
    return out.str();
}

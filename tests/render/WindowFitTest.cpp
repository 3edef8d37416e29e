// The remembered window against the screens it may open on.
#include "platform/render/WindowFit.h"

#include <gtest/gtest.h>

namespace {
using Area = WindowFit::Area;

WindowSettings Kept(int w, int h, int x, int y, bool fullscreen = false)
{
    // The position always counts as known here, so a result with positioned false means that Fit
    // dropped it. Settings not named keep their defaults.
    return {.width = w, .height = h, .fullscreen = fullscreen, .positioned = true, .x = x, .y = y};
}

TEST(WindowFit, TheKeptWindowFitsTheScreenItOpensOn)
{
    // Each area is x, y, width and height. The second screen below begins at x 1920, where the
    // first one ends.
    const std::vector<Area> laptop{{0, 0, 1280, 720}};
    const std::vector<Area> twoScreens{{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowSettings kept;
        std::vector<Area> usable;
        int width, height, x, y;
        bool positioned, fullscreen, changed;
    };
    // A window that fits but lies partly outside is only moved: at 5000, 4000 an 800 x 600 window
    // goes to 1280 - 800 = 480 and 720 - 600 = 120. One too large in either direction loses its
    // size, position and fullscreen and gets the usual 1280 x 720, cut to the screen if that is
    // smaller. So 1281 x 500 becomes 720 high, not 500.
    const Case cases[] = {
        {"fits as it is", Kept(900, 500, 100, 80), laptop, 900, 500, 100, 80, true, false, false},
        {"exactly the screen", Kept(1280, 720, 0, 0), laptop, 1280, 720, 0, 0, true, false, false},
        {"from a 4K monitor", Kept(3840, 2160, -1280, -720), laptop, 1280, 720, 0, 0, false, false,
         true},
        {"the largest file size", Kept(16384, 16384, 0, 0), laptop, 1280, 720, 0, 0, false, false,
         true},
        {"one pixel too wide", Kept(1281, 500, 0, 0), laptop, 1280, 720, 0, 0, false, false, true},
        {"fullscreen from a larger screen", Kept(2560, 1440, 0, 0, true), laptop, 1280, 720, 0, 0,
         false, false, true},
        {"fullscreen that fits stays", Kept(900, 500, 10, 10, true), laptop, 900, 500, 10, 10, true,
         true, false},
        {"off the left and top", Kept(800, 600, -500, -300), laptop, 800, 600, 0, 0, true, false,
         true},
        {"off the right and bottom", Kept(800, 600, 5000, 4000), laptop, 800, 600, 480, 120, true,
         false, true},
        {"on the second screen", Kept(1000, 900, 2000, 50), twoScreens, 1000, 900, 2000, 50, true,
         false, false},
        {"too tall for the second screen", Kept(1000, 1040, 2000, 0), twoScreens, 1280, 720, 2000,
         0, false, false, true},
        {"half off the second screen", Kept(1000, 900, 2800, 500), twoScreens, 1000, 900, 2200, 124,
         true, false, true},
        {"a smaller screen than the usual size",
         Kept(3000, 3000, 0, 0),
         {{0, 0, 800, 600}},
         800,
         600,
         0,
         0,
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        std::string note;
        const WindowSettings got = WindowFit::Fit(c.kept, c.usable, &note);
        EXPECT_EQ(got.width, c.width) << c.what;
        EXPECT_EQ(got.height, c.height) << c.what;
        EXPECT_EQ(got.positioned, c.positioned) << c.what;
        // Without a kept position x and y mean nothing, so the numbers in such rows are not
        // compared.
        if (c.positioned) {
            EXPECT_EQ(got.x, c.x) << c.what;
            EXPECT_EQ(got.y, c.y) << c.what;
        }
        EXPECT_EQ(got.fullscreen, c.fullscreen) << c.what;
        // The note is filled exactly when something was changed.
        EXPECT_EQ(!note.empty(), c.changed) << c.what << ": " << note;
    }
}

TEST(WindowFit, NoDisplayKnownLeavesTheWindowAsKept)
{
    const WindowSettings kept = Kept(900, 500, 40, 30);
    // With no screens to measure against nothing is clamped. The note may be left out.
    const WindowSettings got = WindowFit::Fit(kept, {});
    EXPECT_EQ(got.width, 900);
    EXPECT_EQ(got.x, 40);
}
} // namespace

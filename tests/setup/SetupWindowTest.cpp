// The real program in a real window under Xvfb, set up with the real mouse and keyboard
// (xdotool) and the test-pattern camera: two rows, two names, a colour picked on the square,
// a photo taken, the match started. The saved match the board writes as it opens shows it all.
#include "match/GameData.h"
#include "platform/core/Log.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Texture2D.h"
#include "tests/support/WindowScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Window pixels from the top-left corner of the 1280x720 window, as the setup screen lays
// itself out there.
constexpr const char* SET_UP = R"SCRIPT(#!/bin/bash
game="$1"; data="$2"; save="$data/GameData.dat"
"$game" --camera test-pattern --lang English --data-dir "$data" --size 1280x720 >"$data/game.log" 2>&1 &
pid=$!
sleep 4
xdotool mousemove 384 620 click 1; sleep 0.5        # + Add a player
xdotool mousemove 384 620 click 1; sleep 0.5
xdotool mousemove 390 315 click 1; sleep 0.3        # the first row's name
xdotool type Ann; sleep 0.3
xdotool mousemove 390 413 click 1; sleep 0.3        # the second row's name
xdotool type Bob; sleep 0.3
xdotool mousemove 116 315 click 1; sleep 0.8        # the first row's colour: the picker
xdotool mousemove 599 472 click 1; sleep 0.3        # a green hue on the slider
xdotool mousemove 756 204 click 1; sleep 0.3        # the square's bright, full corner
xdotool mousemove 690 540 click 1; sleep 0.5        # OK
xdotool mousemove 576 413 click 1; sleep 1.5        # the second row's camera
xdotool mousemove 540 608 click 1; sleep 1.0        # Snap!
xdotool mousemove 998 532 click 1                   # Let's play!
for i in $(seq 1 100); do [ -f "$save" ] && break; sleep 0.2; done
sleep 1
kill $pid; wait $pid
)SCRIPT";

TEST(SetupWindowTest, AMatchSetUpWithTheMouseStartsWithTheNamesColourAndPhoto)
{
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
        GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/install-deps)";
    Log::SetEcho(false);
    WindowScriptRun run = RunWindowScript("setup-window", SET_UP);
    const std::optional<GameData>& record = run.saved;
    const std::string& logText = run.log;
    int status = run.status;
    ASSERT_TRUE(record.has_value()) << "the match did not start; the game said:\n" << logText;
    EXPECT_EQ(record->playerName, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(record->map, GameData::DEFAULT_MAP);
    EXPECT_EQ(record->fieldNR, (std::vector<int>{0, 0}));
    // Ann picked a bright green.
    EXPECT_GT(record->green[0], 0.9f);
    EXPECT_LT(record->red[0], 0.3f);
    EXPECT_LT(record->blue[0], 0.3f);
    // Bob has the camera's round photo; Ann has none.
    EXPECT_FALSE(record->photo[0].has_value());
    ASSERT_TRUE(record->photo[1].has_value());
    Texture2D photo(1, 1);
    ASSERT_TRUE(PngCodec::Decode(*record->photo[1], photo));
    EXPECT_EQ(photo.width(), 480);
    EXPECT_EQ(photo.height(), 480);
    EXPECT_EQ(photo.GetPixel32(0, 0).a, 0);
    EXPECT_EQ(photo.GetPixel32(240, 240).a, 255);
    EXPECT_EQ(status, 0) << "the game or the script ended with an error:\n" << logText;
}

} // namespace

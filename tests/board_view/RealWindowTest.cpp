// The real program in a real window under Xvfb, played with the real mouse (xdotool): a press
// on the dice button, a swipe across the table, the message button if the field opened one;
// then the saved match shows that the first player moved and the turn passed.
#include "match/GameData.h"
#include "platform/core/Log.h"
#include "tests/support/WindowScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Window pixels from the top-left corner, for the 1280x720 window the script opens.
constexpr const char* PLAY_TURN = R"SCRIPT(#!/bin/bash
game="$1"; data="$2"; save="$data/GameData.dat"
"$game" --new-match "Ann,Bob" --data-dir "$data" --size 1280x720 >"$data/game.log" 2>&1 &
pid=$!
# The board saves the match as it opens.
for i in $(seq 1 150); do [ -f "$save" ] && break; sleep 0.2; done
sleep 1
before=$(md5sum <"$save")
xdotool mousemove 640 665 click 1          # the dice button, bottom centre
# Swipe across the table once the die has glided in, then press where a task or moving
# field's panel shows its button, until the saved match changes: the turn passed. Swipes
# while the die is away or gliding do nothing, nor do presses on the board.
for attempt in 1 2 3 4 5 6 7 8; do
    sleep 3
    xdotool mousemove 480 430 mousedown 1
    for i in 1 2 3 4 5 6 7 8; do xdotool mousemove $((480 + i * 40)) $((430 - i * 15)); sleep 0.03; done
    xdotool mouseup 1
    sleep 4
    [ "$(md5sum <"$save")" != "$before" ] && break
    xdotool mousemove 640 525 click 1
    sleep 1
    [ "$(md5sum <"$save")" != "$before" ] && break
done
kill $pid; wait $pid
)SCRIPT";

TEST(RealWindowTest, ATurnPlayedWithTheMousePassesTheTurn)
{
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
        GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/install-deps)";
    Log::SetEcho(false);
    WindowScriptRun run = RunWindowScript("window", PLAY_TURN);
    const std::optional<GameData>& record = run.saved;
    const std::string& logText = run.log;
    int status = run.status;
    ASSERT_TRUE(record.has_value()) << "no saved match; the game said:\n" << logText;
    ASSERT_EQ(record->playerCount(), 2);
    EXPECT_EQ(record->activePlayer, 1) << "Bob's turn";
    EXPECT_GT(record->fieldNR[0], 0) << "Ann walked";
    EXPECT_EQ(record->fieldNR[1], 0);
    EXPECT_EQ(status, 0) << "the game or the script ended with an error:\n" << logText;
}

} // namespace

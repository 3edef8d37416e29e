// The desktop habits of the real window under Xvfb: F11 and Alt+Enter switch fullscreen, and
// the window opens as it was left (size and fullscreen); back from fullscreen it has its size.
// Each run's last frame, written with --screenshot, shows the size the window drew at.
#include "app/WindowMemory.h"
#include "tests/support/CommandRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The width and height in a PNG's header; 0 x 0 when there is none.
std::pair<int, int> PngSize(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {0, 0};
    auto be = [&](int at) {
        return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
               int(header[at + 3]);
    };
    return {be(16), be(20)};
}

// Every run of the script writes "$2/<name>.png"; a run given KEY presses it once the window
// is up.
constexpr const char* SCRIPT = R"(P="$1"; D="$2"
run() { name=$1; shift; "$P" --data-dir "$D" --screenshot "$D/$name.png" "$@" >>"$D/game.log" 2>&1; }
press() { name=$1; key=$2; shift 2
    run "$name" --frames 240 "$@" & pid=$!
    xdotool search --sync --name Ombrelune >/dev/null; sleep 0.3; xdotool key "$key"
    wait $pid; }
run sized --size 900x500 --frames 20
run remembered --frames 20
press to-fullscreen F11
run still-fullscreen --frames 20
press back-to-window alt+Return
run windowed-again --frames 20
run told --size 640x400 --frames 20
)";

TEST(WindowGeometry, FullscreenKeysAndTheWindowAsItWasLeft)
{
    if (std::system("command -v xvfb-run >/dev/null && command -v xdotool >/dev/null") != 0)
        GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/install-deps)";
    auto dir =
        std::filesystem::temp_directory_path() / ("ombrelune-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.sh") << SCRIPT;
    CommandRun run = RunCommand(UnderXvfb("bash '" + (dir / "script.sh").string() + "' '" +
                                          ProgramPath() + "' '" + dir.string() + "'"));
    ASSERT_EQ(run.exitCode, 0);

    using Size = std::pair<int, int>;
    const Size window{900, 500}, screen{1280, 720};
    EXPECT_EQ(PngSize(dir / "sized.png"), window);
    EXPECT_EQ(PngSize(dir / "remembered.png"), window);
    EXPECT_EQ(PngSize(dir / "to-fullscreen.png"), screen);
    EXPECT_EQ(PngSize(dir / "still-fullscreen.png"), screen);
    EXPECT_EQ(PngSize(dir / "back-to-window.png"), window);
    EXPECT_EQ(PngSize(dir / "windowed-again.png"), window);
    EXPECT_EQ(PngSize(dir / "told.png"), Size(640, 400)); // --size wins over what was kept
    std::filesystem::remove_all(dir);
}

// Window.dat from a larger monitor (or at the largest size the file takes): on the 1280x720
// screen the window opens at a size that fits, on the screen, and is kept that way.
TEST(WindowGeometry, AKeptWindowLargerThanTheScreenOpensOnIt)
{
    if (std::system("command -v xvfb-run >/dev/null") != 0)
        GTEST_SKIP() << "needs xvfb-run (scripts/install-deps)";
    auto dir = std::filesystem::temp_directory_path() /
               ("ombrelune-window-large-" + std::to_string(::getpid()));
    const WindowSettings cases[] = {
        {.width = 3840, .height = 2160, .positioned = true, .x = -1280, .y = -720},
        {.width = 16384, .height = 16384, .fullscreen = true, .positioned = true},
        {.width = 1000, .height = 600, .positioned = true, .x = 900, .y = 500},
    };
    for (const WindowSettings& kept : cases) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        WindowMemory::Save((dir / "Window.dat").string(), kept);
        CommandRun run = RunCommand(UnderXvfb(ProgramPath() + " --frames 20 --data-dir '" +
                                              dir.string() + "' --screenshot '" +
                                              (dir / "shot.png").string() + "' 2>/dev/null"));
        ASSERT_EQ(run.exitCode, 0) << kept.width;
        const auto [width, height] = PngSize(dir / "shot.png");
        EXPECT_LE(width, 1280) << kept.width;
        EXPECT_LE(height, 720) << kept.width;
        EXPECT_GE(width, 640) << kept.width;
        auto left = WindowMemory::Load((dir / "Window.dat").string());
        ASSERT_TRUE(left);
        EXPECT_LE(left->width, 1280);
        EXPECT_LE(left->height, 720);
        EXPECT_GE(left->x, 0);
        EXPECT_GE(left->y, 0);
        EXPECT_LE(left->x + left->width, 1280) << kept.width;
        EXPECT_LE(left->y + left->height, 720) << kept.width;
    }
    std::filesystem::remove_all(dir);
}

} // namespace

/*
 * Declares the flags with CLI11, bound straight to the fields of AppOptions, and then checks what
 * the library can't judge by itself. Simple ranges and word lists are validated during the parse;
 * rules that join several flags, the language and the window size come after it. Whether a flag
 * was given is asked of its option once the parse is done, because a default value can't show it.
 * An empty result lets the program go on, while a number is the exit code to end with, its message
 * already printed.
 */
#include "app/CommandLine.h"

#include "BuildInfo.h"
#include "platform/system/DeviceLanguage.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
// Printed as it stands by --help and not tied to the code: a changed key, button or exit code has
// to be changed here by hand.
constexpr const char* HELP_FOOTER = R"(Controls:
  Setup screen   add a row per player, type the name, tap the colour disc and the camera
                 button; choose the board and the game mode, then start
  Dice button    press it, then swipe the die across the table (mouse or finger)
  Board          drag to look around, W/A/S/D to pan, mouse wheel or pinch to zoom
  Escape, Back   on a board the match's menu (resume, settings, how to play, leave: the match
                 stays saved); on the setup screen ask whether to leave the game
  Keyboard, pad  Tab/arrows (pad: cross, left stick) move the focus ring, Enter/Space (A)
                 press, Escape (B) is Back; on the board Space/Enter (A) throws, the pad's
                 right stick pans and its triggers zoom
  F11, Alt+Enter fullscreen on and off (the window keeps its size and place for next time)
  Top corner     music on/off, the language of every text (kept for the next start), and the
                 gear: the sounds switch and the music and sounds volumes

Exit codes:
  0  the game ended normally (also --help and --version)
  1  no data folder, or its dictionary or fonts can't be read; off-screen drawing can't start;
     the screenshot can't be written
  2  a bad flag or flag value, no display without --headless, or --new-match/--continue that
     can't start a match
)";

// A number of seconds that a frame can last: NaN and infinities would stall every timer.
const CLI::Validator FINITE_POSITIVE(
    [](std::string& text) -> std::string {
        // strtod stops at the first character it can't use, so "0.5s" leaves end on the "s" and is
        // refused. It also reads "nan" and "inf" as numbers, hence the isfinite test.
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0)
            return "expected a positive, finite number of seconds, got '" + text + "'";
        // For CLI11 an empty string means the value is accepted; other text is the error to show.
        return {};
    },
    "SECONDS");

// Leaves w and h untouched unless the whole text is good, so a refused size can't leave half a
// result.
bool ParseSize(const std::string& text, int& w, int& h)
{
    int parsedW = 0, parsedH = 0;
    char x = 0, rest = 0;
    // The fourth conversion is there to catch trailing text: "800x600" fills three, "800x600px"
    // fills four and "800x" only one number and the letter, so just the first passes.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &parsedW, &x, &parsedH, &rest) != 3 ||
        (x != 'x' && x != 'X'))
        return false;
    // Both limits are allowed themselves: 64x64 passes, 63x720 doesn't.
    if (parsedW < 64 || parsedH < 64 || parsedW > 16384 || parsedH > 16384) return false;
    w = parsedW;
    h = parsedH;
    return true;
}
} // namespace

// Values land in o while the flags are read, so after an error it may be partly filled; the caller
// should use it only when the result is empty.
std::optional<int> CommandLine::Parse(int argc, char** argv, AppOptions& o)
{
    CLI::App app{"Ombrelune: a party board game for friends who share one screen.", "ombrelune"};
    app.footer(HELP_FOOTER);
    app.set_version_flag("--version", std::string(BuildInfo::NAME) + " " + BuildInfo::VERSION,
                         "Print the version and exit");
    std::string size;
    app.add_flag("--headless", o.headless, "No window and no audio device; draw off-screen");
    // The check applies to typed values only, which leaves the default -1 to mean that no limit
    // was set; --matches works the same way.
    app.add_option("--frames", o.frames,
                   "Quit after N turns of the loop (a window's at 60 a second, never resting)")
        ->check(CLI::PositiveNumber);
    // Zero is refused because in AppOptions it stands for real time.
    app.add_option("--fixed-dt", o.fixedDt, "Every frame lasts S seconds")->check(FINITE_POSITIVE);
    app.add_option("--size", size, "Window size WxH (default: as it was left, else 1280x720)");
    // The option is kept so that its count can be read later: "--fullscreen=false" leaves the same
    // value as no flag at all, yet has to override the remembered window.
    CLI::Option* fullscreen = app.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    app.add_option("--data-dir", o.dataDir,
                   "Keep every file (saves, options, window) in this one folder");
    app.add_option("--screenshot", o.screenshot, "Write the last drawn frame as PNG on exit");
    app.add_option("--assets-dir", o.assetsDir,
                   "The data folder (dictionary, boards, music, fonts); default: next to the "
                   "program, or ../share/ombrelune when installed");
    app.add_option(
        "--camera", o.camera,
        "Camera: a webcam's name or /dev path, test-pattern, or none (default: every webcam)");
    // These words are compared as plain text when GameApp picks the service, so a new one needs a
    // branch there as well.
    app.add_option("--ads", o.ads, "Advertising service: none (default) or placeholder")
        ->check(CLI::IsMember({"none", "placeholder"}));
    app.add_option("--ads-game-id", o.adsGameId, "The game's id at the advertising service");
    app.add_option("--lang", o.lang,
                   "Pretend the device is set to this language (Polish, Russian, en, ...)");
    app.add_flag("--autoplay", o.autoplay,
                 "A bot plays every turn (a demo in a window; a soak run with --headless)");
    // The range is that of an unsigned 32-bit number, to which GameApp narrows the seed. The field
    // is wider so that -1 can mean that none was given.
    app.add_option("--seed", o.seed,
                   "The seed of everything drawn (colours, our tasks' fields, throws by key, the "
                   "bot), for a repeatable run")
        ->check(CLI::Range(0LL, 4294967295LL));
    app.add_option("--matches", o.matches, "Autoplay: play K matches, then quit")
        ->check(CLI::PositiveNumber);
    app.add_flag("--fps", o.fps, "Show the frame rate on the board");
    app.add_flag("--touch", o.touch,
                 "Finger-sized buttons from the start (a touch screen the system does not report)");
    app.add_option("--ui-dump", o.uiDump,
                   "Keep FILE up to date with the scene and the widgets on screen (for tests)")
        ->check(CLI::Validator(
            [](std::string& file) -> std::string {
                std::filesystem::path folder = std::filesystem::path(file).parent_path();
                // A bare "dump.txt" has no parent and goes to the current folder; "out/dump.txt"
                // needs "out" to exist. The file itself may still be missing.
                if (folder.empty() || std::filesystem::is_directory(folder)) return {};
                return "the folder " + folder.string() + " does not exist";
            },
            "FILE"));
    CLI::Option* import =
        app.add_option("--import", o.importFile,
                       "Bring in a board file or a task list (checked first), then open the game");
    app.add_flag("--every-frame", o.everyFrame,
                 "Draw every frame at 60 Hz, even when nothing on screen changed");
    // The upper limit also keeps the port within the uint16_t it is cast to when the phones
    // service is set up.
    app.add_option("--phones-port", o.phonesPort,
                   "The port phones join on once \"Join with phones\" is pressed (default 8026; "
                   "0: any free port, shown on the setup screen)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--renderer", o.renderer,
                   "What draws the window: auto (the GPU, unless its OpenGL runs in software), "
                   "gpu, or software (only what changed is drawn)")
        ->check(CLI::IsMember({"auto", "gpu", "software"}));
    CLI::Option* newMatch =
        app.add_option("--new-match", o.players,
                       "Start a match at once for these players, comma-separated (\"Ann,Bob,Cy\")");
    CLI::Option* board =
        app.add_option("--board", o.board,
                       "With --new-match or --autoplay: the board to play, by its name or its "
                       "shown name (\"Classic\"; default Standard)");
    CLI::Option* mode = app.add_option("--mode", o.mode,
                                       "With --new-match or --autoplay: 0 the first one home wins "
                                       "(default), 1 play on until all are home")
                            ->check(CLI::IsMember({0, 1}));
    // Resuming and starting afresh contradict each other, so giving both is a parse error. The
    // exclusion needs the --new-match option, which is why this flag is declared after it.
    app.add_flag("--continue", o.continueMatch, "Resume the saved match at once")
        ->excludes(newMatch);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version arrive here as exceptions too: exit() prints their text and returns
        // 0. The library's various error codes are all turned into 2, the one the help text
        // promises.
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    // Counted rather than tested for an empty list, so that --new-match with no names still
    // reaches the check of the players and gets its message.
    o.newMatch = newMatch->count() > 0;
    o.importGiven = import->count() > 0;
    // The match they describe is the one --new-match starts, or the one the bot plays.
    for (const CLI::Option* matchFlag : {board, mode})
        if (matchFlag->count() > 0 && !o.newMatch && !o.autoplay) {
            std::fprintf(stderr, "%s requires --new-match or --autoplay\n",
                         matchFlag->get_name().c_str());
            return 2;
        }
    o.fullscreenGiven = fullscreen->count() > 0;
    o.sizeGiven = !size.empty();
    if (!o.lang.empty()) {
        std::string name = DeviceLanguage::Canonical(o.lang);
        // A code the name table lacks may still be a language the dictionary speaks.
        bool code = (o.lang.size() == 2 || o.lang.size() == 3) &&
                    std::all_of(o.lang.begin(), o.lang.end(),
                                [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        if (name.empty() && code) {
            name = o.lang;
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (name.empty()) {
            std::fprintf(
                stderr,
                "--lang: '%s' names no language (try Polish, English, Russian or a code like pl)\n",
                o.lang.c_str());
            return 2;
        }
        // From here on the field holds the table's name or a lower-case code, not the spelling
        // that was typed.
        o.lang = name;
    }
    // Skipped without --size, which leaves the default 1280 by 720 for a first start with no
    // remembered window.
    if (!size.empty() && !ParseSize(size, o.width, o.height)) {
        std::fprintf(stderr, "--size: expected WxH with both between 64 and 16384, got '%s'\n",
                     size.c_str());
        return 2;
    }
    return std::nullopt;
}

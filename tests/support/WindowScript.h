// Plays a shell script against the real program in a window under Xvfb (xdotool drives the
// mouse), then reads back the saved match it left in its data folder.
#pragma once

#include "match/GameData.h"
#include "match/SavedMatch.h"
#include "tests/support/CommandRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

inline bool HaveTool(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

struct WindowScriptRun {
    int status = -1;
    std::string log;               // what the game printed
    std::optional<GameData> saved; // the saved match, if the game left one
};

// The script gets the program's path and a fresh data folder as $1 and $2, and writes the
// game's output to "$2/game.log".
inline WindowScriptRun RunWindowScript(const std::string& name, const char* script)
{
    auto dir = std::filesystem::temp_directory_path() /
               ("ombrelune-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string path = (dir / "script.sh").string();
    std::ofstream(path) << script;

    WindowScriptRun run;
    run.status = std::system(
        UnderXvfb("bash '" + path + "' '" + ProgramPath() + "' '" + dir.string() + "'").c_str());
    std::stringstream log;
    log << std::ifstream(dir / "game.log").rdbuf();
    run.log = log.str();
    run.saved = SavedMatch::Load((dir / "GameData.dat").string());
    std::filesystem::remove_all(dir);
    return run;
}

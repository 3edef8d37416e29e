// Finds the game's read-only data folder (dictionary, boards, music, fonts, icon) at run time:
// the folder the player names, else "assets" next to the executable (a build tree), else
// "../share/ombrelune" beside the executable's bin folder (an installed game).
#pragma once

#include <array>
#include <string>
#include <vector>

class AssetsFolder {
  public:
    static constexpr const char* BUILD_TREE_FOLDER = "assets";
    static constexpr const char* INSTALLED_FOLDER = "../share/ombrelune";
    // What a data folder must hold for the game to start, the first one marking the folder.
    static constexpr std::array<const char*, 3> REQUIRED_FILES = {
        "dictionary.xml", "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"};
    static constexpr const char* FONTS_FOLDER = "fonts";
    static constexpr const char* ICON_FILE = "icon.png";

    struct Found {
        std::string path;  // empty when no usable folder was found
        std::string error; // otherwise one line naming what is missing and where it looked
    };

    // chosen: the folder the player named (may be empty); executableFolder: where the program
    // lives, with or without a trailing '/'.
    static Found Locate(const std::string& chosen, const std::string& executableFolder);
    // The same from the running program's own folder.
    static Found Locate(const std::string& chosen);
    // The folders searched when none is chosen, in order.
    static std::vector<std::string> Candidates(const std::string& executableFolder);
    // The running program's folder; empty where the platform can't tell.
    static std::string ExecutableFolder();
};

// Where a player's files live: saves in the data folder, options in the configuration folder,
// the window's state in the state folder ($XDG_DATA_HOME, $XDG_CONFIG_HOME, $XDG_STATE_HOME on
// a Linux desktop); one folder for all when the player names one, or on a phone.
#pragma once

#include <string>
#include <vector>

class UserFolders {
  public:
    std::string data;   // the saved match, the players, the tasks, the boards of one's own
    std::string config; // the options
    std::string state;  // the window as it was left

    // The folders of the desktop's conventions for this game, from the environment; empty
    // strings where no home can be found.
    static UserFolders FromEnvironment(const std::string& organisation, const std::string& app);
    // Every file in the one folder.
    static UserFolders OneFolder(const std::string& folder);

    // Moves each named file (a name inside the folder, "Options.dat") from the old folder into
    // the new one, once: a file already in the new folder is left alone, and so is the old one
    // beside it. Returns one line per file moved or that could not be; a move across file
    // systems copies, then removes the old file only once the copy is whole.
    static std::vector<std::string> MoveOnce(const std::string& from, const std::string& to,
                                             const std::vector<std::string>& files);
};

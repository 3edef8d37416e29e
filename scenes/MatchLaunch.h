// Straight into a match from the command line: a new match for a list of names, or the saved
// match resumed, as the setup screen's start and continue buttons would.
#pragma once

#include <string>
#include <vector>

class MatchLaunch {
  public:
    // "Ann,Bob,Cy" -> the names as typed (blanks are part of a name).
    static std::vector<std::string> SplitNames(const std::string& list);

    // The board scene a name on the command line means: the scene's own name or the name its
    // chip shows in any language ("Classic"), either in any case; "" when no board has it.
    static std::string BoardNamed(const std::string& name);

    // False with a message for the player when the names, the board or the mode can't start a
    // match.
    static bool CheckNewMatch(const std::string& names, const std::string& board, int mode,
                              std::string& error);
    // Whether a new match's players are remembered for the setup screen, as a match begun there
    // is: the players' own match is, the bot's is not.
    enum class Players { Remembered, NotRemembered };
    // Leaves the record of a new match for the board scene; returns the scene to open, or ""
    // with an error.
    static std::string NewMatch(const std::string& names, const std::string& board, int mode,
                                std::string& error, Players players = Players::NotRemembered);
    // Leaves the saved match's record for its board scene; returns the scene to open, or ""
    // with an error (no saved match, or one that can't be continued).
    static std::string Continue(std::string& error);
};

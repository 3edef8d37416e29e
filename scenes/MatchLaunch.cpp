/*
 * Turns command-line requests into a match record left for the board's scene. NewMatch checks
 * names, board and mode and builds a fresh record; Continue loads the saved one and checks it
 * against its board. Both hand the record to MatchRecord::Leave and return the scene to load, or
 * return an empty string and fill `error` with a message. No record is left when a check fails.
 */
#include "scenes/MatchLaunch.h"

#include "match/MatchRecord.h"
#include "match/SavedMatch.h"
#include "platform/core/Application.h"
#include "platform/core/Bounds.h"
#include "platform/render/Utf8.h"
#include "platform/system/File.h"
#include "platform/system/XmlDocument.h"
#include "scenes/AppObject.h"
#include "scenes/BoardScene.h"
#include "services/Overseer.h"
#include "setup/GameSettings.h"

#include <algorithm>

namespace {
// The names a board's chip shows, one per language, leaving out the scene's own name.
std::vector<std::string> ShownNames(const std::string& scene)
{
    // A board's phrase key is "Map" and its scene name, so Family is looked up as "MapFamily" in
    // every language. A name shared by languages is listed once. An unreadable dictionary gives no
    // names, and boards can then be found by their own names only.
    std::vector<std::string> names;
    XmlDocument dictionary;
    if (!dictionary.Parse(AppObject::DictionaryText()) || !dictionary.root()) return names;
    for (const XmlNode& language : dictionary.root()->children())
        for (const XmlNode& phrase : language.children())
            if (phrase.attribute("name") == "Map" + scene && phrase.text() != scene &&
                std::find(names.begin(), names.end(), phrase.text()) == names.end())
                names.push_back(phrase.text());
    return names;
}

// "Family (Rodzinna, Семейная), Quick (...), Standard (Classic, ...)"
std::string BoardList()
{
    std::string list;
    for (const BoardFile& b : BoardScene::Boards()) {
        list += (list.empty() ? "" : ", ") + b.name;
        std::string shown;
        for (const std::string& name : ShownNames(b.name))
            shown += (shown.empty() ? "" : ", ") + name;
        // The brackets are left out when no language has a name different from the board's own.
        if (!shown.empty()) list += " (" + shown + ")";
    }
    return list.empty() ? "none" : list;
}

// Translates the phrase key from GameSettings::CheckNames into a message for the command line. A
// key not listed here still gives a general message, so a new rule for names is never passed over
// in silence.
std::string NameProblem(const std::string& key)
{
    if (key == "NeedMorePlayers") return "--new-match: give at least one player's name";
    if (key == "TooManyPlayers")
        return "--new-match: at most " + std::to_string(Bounds::MAX_PLAYERS) + " players";
    if (key == "NameTooLong")
        return "--new-match: a name has at most " + std::to_string(Bounds::MAX_NAME_CHARS) +
               " characters";
    if (key == "EveryoneNeedsName")
        return "--new-match: every player needs a name (no empty names)";
    if (key == "WrongName") return "--new-match: a name can't start with a space";
    if (key == "NameNotText") return "--new-match: a name must be UTF-8 text";
    if (key == "NamesRepeat") return "--new-match: two players have the same name";
    return "--new-match: these names can't start a match";
}
} // namespace

// Keeps empty parts and spaces for the name check to judge: "Ann,,Bob" gives "Ann", "" and "Bob",
// and "Ann, Bob" gives " Bob" with its space. An empty list gives one empty name.
std::vector<std::string> MatchLaunch::SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    size_t from = 0;
    for (;;) {
        size_t comma = list.find(',', from);
        // For the last name `comma` is npos, and substr cuts the huge length down to what is left.
        names.push_back(list.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return names;
}

// Reports only the first problem, in the order names, board, mode, and leaves `error` untouched
// when all is well. It makes no record, so it can be called ahead of NewMatch.
bool MatchLaunch::CheckNewMatch(const std::string& names, const std::string& board, int mode,
                                std::string& error)
{
    if (std::string key = GameSettings::CheckNames(SplitNames(names)); !key.empty()) {
        error = NameProblem(key);
        return false;
    }
    if (BoardNamed(board).empty()) {
        error = "--board: there is no board '" + board + "' (boards: " + BoardList() + ")";
        return false;
    }
    if (mode != 0 && mode != 1) {
        error = "--mode: 0 (the first one home wins) or 1 (play on until everyone is home)";
        return false;
    }
    return true;
}

std::string MatchLaunch::NewMatch(const std::string& names, const std::string& board, int mode,
                                  std::string& error, Players players)
{
    if (!CheckNewMatch(names, board, mode, error)) return {};
    const std::string scene = BoardNamed(board);
    GameData record = GameSettings::NewRecord(SplitNames(names), scene, mode);
    // Has to come before Leave, which takes the record over.
    if (players == Players::Remembered) GameSettings::RememberPlayers(record);
    MatchRecord::Leave(std::move(record));
    return scene;
}

// Tries the exact name, then the boards' own names in any letter case, then the translated ones,
// so a board's own name wins over another's translation. "family" gives "Family" in the second
// pass. The result is the board's own spelling, or empty when nothing fits.
std::string MatchLaunch::BoardNamed(const std::string& name)
{
    if (BoardScene::Find(name)) return name;
    const std::string wanted = Utf8::LowerCase(name);
    for (const BoardFile& b : BoardScene::Boards())
        if (Utf8::LowerCase(b.name) == wanted) return b.name;
    for (const BoardFile& b : BoardScene::Boards())
        for (const std::string& shown : ShownNames(b.name))
            if (Utf8::LowerCase(shown) == wanted) return b.name;
    return {};
}

std::string MatchLaunch::Continue(std::string& error)
{
    std::string path = Application::persistentDataPath() + Overseer::SAVE_FILE_NAME;
    if (!File::Exists(path)) {
        error = "--continue: there is no saved match in " + Application::persistentDataPath();
        return {};
    }
    auto record = SavedMatch::Load(path);
    // Asked only once loading has failed, to tell a file from a newer game apart from one that
    // can't be read.
    if (!record && GameData::IsNewerFile(path)) {
        error = "--continue: the saved match " + path +
                " was saved by a newer version of the game; it is kept as it is";
        return {};
    }
    if (!record) {
        error = "--continue: the saved match " + path + " can't be continued (see the log above)";
        return {};
    }
    const BoardFile* board = BoardScene::Find(record->map);
    if (!board) {
        error = "--continue: the saved match is played on the board '" + record->map +
                "', which this game does not have";
        return {};
    }
    // The record is checked against the number of fields the board has now, as its file may differ
    // from the one the match was saved on.
    if (std::string problem = record->ProblemOnBoard(static_cast<int>(board->fields.size()));
        !problem.empty()) {
        error = "--continue: the saved match " + path + " can't be played on its board: " + problem;
        return {};
    }
    // The name is copied out first, because the record is moved away on the next line.
    std::string scene = record->map;
    MatchRecord::Leave(std::move(*record));
    return scene;
}

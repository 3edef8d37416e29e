#include "scenes/MatchLaunch.h"

#include "match/MatchRecord.h"
#include "match/SavedMatch.h"
#include "platform/core/Application.h"
#include "platform/core/Bounds.h"
#include "platform/system/File.h"
#include "scenes/BoardScene.h"
#include "services/Overseer.h"
#include "setup/GameSettings.h"

namespace {
std::string BoardList()
{
    std::string list;
    for (const BoardFile& b : BoardScene::Boards())
        list += (list.empty() ? "" : ", ") + b.name;
    return list.empty() ? "none" : list;
}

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
    if (key == "NamesRepeat") return "--new-match: two players have the same name";
    return "--new-match: these names can't start a match";
}
} // namespace

std::vector<std::string> MatchLaunch::SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    size_t from = 0;
    for (;;) {
        size_t comma = list.find(',', from);
        names.push_back(list.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return names;
}

bool MatchLaunch::CheckNewMatch(const std::string& names, const std::string& board, int mode,
                                std::string& error)
{
    if (std::string key = GameSettings::CheckNames(SplitNames(names)); !key.empty()) {
        error = NameProblem(key);
        return false;
    }
    if (!BoardScene::Find(board)) {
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
                                  std::string& error)
{
    if (!CheckNewMatch(names, board, mode, error)) return {};
    MatchRecord::Leave(GameSettings::NewRecord(SplitNames(names), board, mode));
    return board;
}

std::string MatchLaunch::Continue(std::string& error)
{
    std::string path = Application::persistentDataPath() + Overseer::SAVE_FILE_NAME;
    if (!File::Exists(path)) {
        error = "--continue: there is no saved match in " + Application::persistentDataPath();
        return {};
    }
    auto record = SavedMatch::Load(path);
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
    if (std::string problem = record->ProblemOnBoard(static_cast<int>(board->fields.size()));
        !problem.empty()) {
        error = "--continue: the saved match " + path + " can't be played on its board: " + problem;
        return {};
    }
    std::string scene = record->map;
    MatchRecord::Leave(std::move(*record));
    return scene;
}

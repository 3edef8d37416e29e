/*
 * Carries boards and task lists between files at given paths and the game's own store. Import
 * reads the file once, lets the XML root decide what it is, and passes the same text to
 * ImportTasks or ImportBoard, which check it before anything is written. Both exports gather their
 * text first and finish in WriteOut. Nothing is kept here between calls: each outcome travels back
 * in a Result, with failures built by Failed.
 */
#include "scenes/FileExchange.h"

#include "platform/system/File.h"
#include "platform/system/XmlDocument.h"
#include "scenes/BoardFile.h"
#include "scenes/BoardScene.h"
#include "setup/HouseTasks.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <unordered_set>

namespace {
FileExchange::Result Failed(std::string why)
{
    return {false, std::move(why)};
}

// The span borrows the string's characters without copying them, so the string has to outlive the
// call that uses it.
std::span<const uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A file name of letters, digits, '-', '_' and '.', ending in ".xml".
bool PlainXmlName(const std::string& name)
{
    // Five characters is the shortest name that can pass, one before ".xml". A leading dot is
    // refused on its own, since ".a.xml" would pass the character test below.
    if (name.size() < 5 || !name.ends_with(".xml") || name.front() == '.') return false;
    // The unsigned char parameter matters: std::isalnum is undefined for the negative values a
    // plain char can give for bytes above 127.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.';
    });
}

FileExchange::Result WriteOut(const std::string& path, const std::string& text)
{
    if (path.empty()) return Failed("type the path of the file to write");
    // The comparison is case-sensitive, so "board.XML" is refused.
    if (!path.ends_with(".xml")) return Failed(path + ": the file's name must end in .xml");
    std::string why;
    if (!File::WriteNewFile(path, Bytes(text), &why)) return Failed(why);
    return {true, path};
}

FileExchange::Result ImportBoard(const std::string& path, const std::string& text)
{
    const std::string name = std::filesystem::path(path).filename().string();
    // The name is joined to the boards folder below, so it must hold no path separator; the
    // character test sees to that.
    if (!PlainXmlName(name))
        return Failed(name + ": a board's file name holds letters, digits, - _ and . and ends "
                             "in .xml");
    std::vector<BoardProblem> problems;
    auto board = BoardFile::Parse(text, name, BoardScene::DictionaryKeys(), problems);
    if (!board) return Failed(problems.empty() ? name + ": not a board" : problems[0].text());
    // The board's name inside the file is separate from the file name, so a file with a new name
    // can still clash here.
    if (BoardScene::Find(board->name))
        return Failed(name + ":1: the game has a board named '" + board->name + "' already");
    // This overload reports through ec instead of throwing; ec is not read, so the write below
    // decides the result.
    std::error_code ec;
    std::filesystem::create_directories(BoardScene::UserBoardsFolder(), ec);
    std::string why;
    const std::string target = BoardScene::UserBoardsFolder() + "/" + name;
    if (!File::WriteNewFile(target, Bytes(text), &why)) return Failed(why);
    // Comes after the write, so the reload finds the new file in the folder.
    BoardScene::ReloadUserBoards();
    return {true, board->name, true};
}

FileExchange::Result ImportTasks(const std::string& path, const std::string& text)
{
    HouseTasks incoming;
    std::string problem;
    const std::string name = std::filesystem::path(path).filename().string();
    if (!HouseTasks::FromXml(text, incoming, problem)) return Failed(name + ": " + problem);
    HouseTasks ours = HouseTasks::Load(HouseTasks::Path());
    std::unordered_set<std::string> known(ours.tasks.begin(), ours.tasks.end());
    size_t added = 0, leftOut = 0;
    for (const std::string& task : incoming.tasks) {
        // Tested before the limit, so a task already held never counts as left out. With room for
        // two, incoming A, A, B, C gives added 2 and leftOut 1.
        if (known.count(task)) continue;
        // The list the game reads holds at most this many: the rest stays out, and is said.
        if (ours.tasks.size() >= HouseTasks::MOST_TASKS) {
            ++leftOut;
            continue;
        }
        // Also catches a task that appears twice in the incoming file.
        known.insert(task);
        ours.tasks.push_back(task);
        ++added;
    }
    std::string why;
    // With nothing new the list is not rewritten, and the import still succeeds with "0".
    if (added > 0 && !ours.Save(HouseTasks::Path(), &why)) return Failed(why);
    if (leftOut == 0) return {true, std::to_string(added)};
    return {true, std::to_string(added) + " (" + std::to_string(leftOut) +
                      " more left out: the list holds at most " +
                      std::to_string(HouseTasks::MOST_TASKS) + " tasks)"};
}
} // namespace

FileExchange::Result FileExchange::ExportTasks(const std::string& path)
{
    return WriteOut(path, HouseTasks::Load(HouseTasks::Path()).ToXml());
}

FileExchange::Result FileExchange::ExportBoard(const std::string& boardName,
                                               const std::string& path)
{
    const BoardFile* board = BoardScene::Find(boardName);
    if (!board) return Failed("there is no board '" + boardName + "'");
    std::string why;
    // Exports the board file's own bytes rather than rebuilding them from the parsed board.
    auto bytes = File::ReadAllBytes(board->file, &why, MOST_BOARD_BYTES);
    if (!bytes) return Failed(why);
    return WriteOut(path, std::string(bytes->begin(), bytes->end()));
}

FileExchange::Result FileExchange::Import(const std::string& path)
{
    if (path.empty()) return Failed("type the path of the file to import");
    if (File::IsLink(path)) return Failed(path + " is a link: give the file itself");
    if (!File::Exists(path)) return Failed(path + " is not a file");
    std::string why;
    // The kind is unknown until the text is parsed, so the larger limit applies here and the
    // board's own limit follows below.
    auto bytes = File::ReadAllBytes(path, &why, MOST_BYTES);
    if (!bytes) return Failed(why);
    const std::string text(bytes->begin(), bytes->end());
    XmlDocument doc;
    // Text that does not parse goes on to the board path, where BoardFile::Parse supplies the
    // message.
    if (doc.Parse(text) && doc.root() && doc.root()->name() == "tasks")
        return ImportTasks(path, text);
    if (text.size() > MOST_BOARD_BYTES)
        return Failed(path + ": larger than a board can be (" +
                      std::to_string(MOST_BOARD_BYTES >> 20) + " MB)");
    return ImportBoard(path, text);
}

// Boards and the group's own tasks in and out of the game as files at paths the players type
// (or give with --import). Whatever comes in is checked by the rules the game's own files keep;
// a path is taken as it is typed: nothing is written over an existing file or through a
// symbolic link, a link is never read, and every failure says what went wrong.
#pragma once

#include "platform/system/XmlDocument.h"

#include <string>

class FileExchange {
  public:
    // The largest file that comes in: a board as the game reads its own, or the largest task
    // list the game exports (every task at its longest, every character escaped).
    static constexpr size_t MOST_BOARD_BYTES = XmlDocument::MAX_FILE_BYTES;
    static constexpr size_t MOST_TASK_LIST_BYTES = size_t{16} << 20;
    static constexpr size_t MOST_BYTES = MOST_TASK_LIST_BYTES;

    struct Result {
        bool ok = false;
        std::string message; // for the players: what was done, or why not
        bool boardAdded = false;
    };

    static Result ExportTasks(const std::string& path);
    static Result ExportBoard(const std::string& boardName, const std::string& path);
    // A board file joins the data folder's boards (under its own file name); a task list's
    // tasks join the group's own, those already there once, up to HouseTasks::MOST_TASKS (the
    // message says how many were taken and how many left out).
    static Result Import(const std::string& path);
};

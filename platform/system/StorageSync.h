// Makes the game's own files last where a write alone does not keep them: a browser keeps its
// files in memory and copies them to its storage only when asked. Elsewhere there is nothing to
// do. The copy is asked for after every write and kept in one piece (all the changed files or
// none), so a page closed at any moment keeps a whole save, the last one or the one before.
#pragma once

class StorageSync {
  public:
    // The error code of a write that reached the files but will not be kept: the storage said
    // no (a private window, a full quota). Not an errno.
    static constexpr int NOT_KEPT = -1;

    // A file of the game was written, replaced or deleted.
    static void FileChanged();
    // The storage refused to keep the files the last time it was asked.
    static bool refused();
};

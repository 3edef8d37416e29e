// One game per data folder: an advisory lock (flock) on a file in the folder, held for the life
// of the process. The kernel drops it on any exit, a kill -9 included, so it never goes stale.
#pragma once

#include <string>

class DataFolderLock {
  public:
    static constexpr const char* FILE_NAME = "/Ombrelune.lock";

    enum class State {
        Held,          // this process is the folder's only game
        HeldElsewhere, // another live process has the folder
        Unavailable,   // the lock file can't be opened (a read-only or missing folder)
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Tries once, without waiting. error says why when the state is Unavailable.
    State Take(const std::string& folder, std::string* error = nullptr);
    void Release();
    State state() const { return current; }

  private:
    int fd = -1;
    State current = State::Unavailable;
};

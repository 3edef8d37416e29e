/*
 * Opens the lock file and asks flock for an exclusive lock without blocking. The open descriptor
 * carries the lock, so it stays open for as long as the state is Held.
 */
#include "platform/system/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataFolderLock::~DataFolderLock()
{
    Release();
}

DataFolderLock::State DataFolderLock::Take(const std::string& folder, std::string* error)
{
    Release();
    const std::string path = folder + FILE_NAME;
    // O_CLOEXEC: a program the game starts (a link opener) must not inherit the folder.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = "can't open " + path + ": " + std::strerror(errno);
        return current = State::Unavailable;
    }
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) return current = State::Held;
    // Saved before close, which may change errno.
    const int code = errno;
    ::close(fd);
    fd = -1;
    // Another open descriptor has the lock. That is an answer, not a failure, so error stays
    // untouched.
    if (code == EWOULDBLOCK) return current = State::HeldElsewhere;
    if (error) *error = "can't lock " + path + ": " + std::strerror(code);
    return current = State::Unavailable;
}

void DataFolderLock::Release()
{
    if (fd >= 0) ::close(fd); // closing the last descriptor drops the lock
    fd = -1;
    current = State::Unavailable;
}

// The data folder's lock in one process: the first taker holds it, any other open of it finds
// it held, letting go frees it, and a folder it can't be made in says why.
#include "platform/system/DataFolderLock.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using State = DataFolderLock::State;

TEST(DataFolderLock, OneHolderAtATimeAndFreeOnceLetGo)
{
    TempFolder data;
    const std::string folder = data.path().string();
    DataFolderLock first, second;
    EXPECT_EQ(first.Take(folder), State::Held);
    EXPECT_EQ(second.Take(folder), State::HeldElsewhere);
    first.Release();
    EXPECT_EQ(second.Take(folder), State::Held);
    {
        DataFolderLock scoped;
        EXPECT_EQ(scoped.Take(folder), State::HeldElsewhere);
    }
    second.Release();
    std::string error;
    DataFolderLock nowhere;
    EXPECT_EQ(nowhere.Take(folder + "/no/such/folder", &error), State::Unavailable);
    EXPECT_NE(error.find("can't open"), std::string::npos) << error;
}

// A program the game starts (a link opener) does not inherit the lock: with the game gone, the
// child's copy of the descriptor would otherwise keep the folder taken.
TEST(DataFolderLock, AChildProcessDoesNotKeepTheLock)
{
    TempFolder data;
    const std::string folder = data.path().string();
    pid_t child = -1;
    {
        DataFolderLock lock;
        ASSERT_EQ(lock.Take(folder), State::Held);
        // The pipe closes in the child at its exec: once it reads as closed, the child runs
        // the other program.
        int started[2];
        ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
        child = ::fork();
        if (child == 0) {
            ::execl("/bin/sleep", "sleep", "2", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(started[1]);
        char byte;
        while (::read(started[0], &byte, 1) > 0) {
        }
        ::close(started[0]);
    }
    DataFolderLock after;
    EXPECT_EQ(after.Take(folder), State::Held);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}
} // namespace

// The real program as a child the test can signal: started with its arguments, its stdout and
// stderr in a file, ended by the test's signal or on its own.
#pragma once

#include "tests/support/CommandRun.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class GameProcess {
  public:
    GameProcess(const std::vector<std::string>& args, std::string logFile) : log(std::move(logFile))
    {
        pid = ::fork();
        if (pid == 0) {
            if (std::FILE* out = std::fopen(log.c_str(), "w")) {
                ::dup2(::fileno(out), 1);
                ::dup2(::fileno(out), 2);
            }
            const std::string program = ProgramPath();
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~GameProcess()
    {
        if (pid > 0) Signal(SIGKILL), Wait();
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void Signal(int signal) const
    {
        if (pid > 0) ::kill(pid, signal);
    }
    // The exit code, or 128 + the signal that ended it; -1 when it still runs after timeout.
    int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(60))
    {
        if (pid <= 0) return status;
        const auto end = std::chrono::steady_clock::now() + timeout;
        int raw = 0;
        while (::waitpid(pid, &raw, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid = -1;
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return status;
    }
    // A program that has ended is reaped here, so a zombie never reads as running.
    bool running() { return pid > 0 && Wait(std::chrono::milliseconds(0)) == -1; }
    std::string Output() const
    {
        std::ifstream in(log);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Waits until the output holds text; false if the program ended or time ran out first.
    bool WaitForOutput(const std::string& text,
                       std::chrono::milliseconds timeout = std::chrono::seconds(30)) const
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (Output().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

  private:
    pid_t pid = -1;
    int status = -1;
    std::string log;
};

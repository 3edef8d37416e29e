// Runs a shell command for tests of the real program: its exit code and what it wrote to stdout.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct CommandRun {
    int exitCode = -1;
    std::string output;
};

inline CommandRun RunCommand(const std::string& command)
{
    CommandRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        r.output += buffer.data();
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The program built beside the tests.
inline std::string ProgramPath()
{
    return std::string(OMBRELUNE_BINARY_DIR) + "/ombrelune";
}

// The command under a fresh X server of 1280x720. Leak checking is off inside it: the display
// drivers that SDL loads and unloads keep memory that can no longer be traced to any code, so
// such runs check memory errors and the in-process tests check leaks.
inline std::string UnderXvfb(const std::string& command)
{
    return "env ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" xvfb-run -a -s '-screen 0 "
           "1280x720x24' " +
           command;
}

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

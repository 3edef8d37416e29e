// Parses the program's flags into AppOptions.
#pragma once

#include "app/AppOptions.h"

#include <optional>

class CommandLine {
public:
    // On --help or an error: the exit code to end with (0 or 2), after printing.
    static std::optional<int> Parse(int argc, char** argv, AppOptions& options);
};

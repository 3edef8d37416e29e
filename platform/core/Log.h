// The engine's log: information, warning and error lines to stderr and to an in-memory sink.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // A line the same as the one echoed before it is not echoed again: it is counted, and the
    // count is echoed once another line comes, or at exit (FlushRepeats).
    static void Write(LogLevel level, std::string_view text);
    static void FlushRepeats();

    // The in-memory sink keeps the latest MAX_LINES lines, oldest first.
    static const std::vector<LogLine>& Lines();
    static void Clear();
    static bool Contains(std::string_view text, LogLevel level);
    static bool Contains(std::string_view text);
    static size_t Count(std::string_view text);
    // Tests silence stderr; the sink keeps recording.
    static void SetEcho(bool echo);
    static void SetMinimumEchoLevel(LogLevel level);

    // The text with control characters (C0, DEL and UTF-8 encoded C1) and bytes that are no
    // UTF-8 text written as \xNN, so text from a file can't move the cursor, clear the screen
    // or retitle the terminal, and its garbage shows as what it is.
    static std::string ForTerminal(std::string_view text);

    static constexpr size_t MAX_LINES = 20000;
};

/*
 * Stores each log line in one in-memory list and echoes it to stderr when the echo is on and the
 * level is high enough. The stored text stays raw, and only the echoed copy is escaped. The search
 * functions read the same list, so they also find lines that were never echoed.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <string>

namespace {
// A function-local static is built on first use, so logging works even during the start-up of
// other static objects.
std::vector<LogLine>& Sink()
{
    static std::vector<LogLine> lines;
    return lines;
}
bool echoOn = true;
LogLevel echoLevel = LogLevel::Info;

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    default:
        return "error";
    }
}
} // namespace

void Log::Write(LogLevel level, std::string_view text)
{
    auto& lines = Sink();
    // Drops the oldest half at once instead of one line per write, which would shift the whole
    // list each time. At 20000 lines, 10000 go and the new one makes 10001.
    if (lines.size() >= MAX_LINES) lines.erase(lines.begin(), lines.begin() + MAX_LINES / 2);
    lines.push_back({level, std::string(text)});
    if (echoOn && level >= echoLevel) {
        const std::string shown = ForTerminal(text);
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), shown.c_str());
    }
}

std::string Log::ForTerminal(std::string_view text)
{
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    auto escape = [&out](unsigned char c) {
        out += "\\x";
        out += HEX[c >> 4];
        out += HEX[c & 15];
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // C1 controls are two bytes in UTF-8, C2 followed by 80 to 9F. The pair C2 9B becomes
        // \xc2\x9b, while C2 A9 is printable and passes through. The length test keeps a trailing
        // C2 from reading past the end.
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c1) {
            escape(c);
            // The increment consumes the second byte, so the loop doesn't handle it again.
            escape(static_cast<unsigned char>(text[++i]));
        } else if (c < 0x20 || c == 0x7F) {
            escape(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

const std::vector<LogLine>& Log::Lines()
{
    return Sink();
}
void Log::Clear()
{
    Sink().clear();
}
void Log::SetEcho(bool echo)
{
    echoOn = echo;
}
void Log::SetMinimumEchoLevel(LogLevel level)
{
    echoLevel = level;
}

bool Log::Contains(std::string_view text, LogLevel level)
{
    for (const auto& l : Sink())
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

bool Log::Contains(std::string_view text)
{
    for (const auto& l : Sink())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

size_t Log::Count(std::string_view text)
{
    size_t n = 0;
    // Counts lines equal to the whole text, unlike Contains, which accepts a part of a line.
    for (const auto& l : Sink())
        if (l.text == text) ++n;
    return n;
}

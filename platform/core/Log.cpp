#include "platform/core/Log.h"

#include <cstdio>

namespace {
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
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    default: return "error";
    }
}
} // namespace

void Log::Write(LogLevel level, std::string_view text)
{
    auto& lines = Sink();
    if (lines.size() >= MAX_LINES) lines.erase(lines.begin(), lines.begin() + MAX_LINES / 2);
    lines.push_back({level, std::string(text)});
    if (echoOn && level >= echoLevel)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

const std::vector<LogLine>& Log::Lines() { return Sink(); }
void Log::Clear() { Sink().clear(); }
void Log::SetEcho(bool echo) { echoOn = echo; }
void Log::SetMinimumEchoLevel(LogLevel level) { echoLevel = level; }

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
    for (const auto& l : Sink())
        if (l.text == text) ++n;
    return n;
}

/*
 * Records log lines in memory and echoes those at or above a chosen level to stderr. Write stores
 * each line first, so the echo settings never affect what Lines, Contains and Count see.
 * Consecutive equal echoes are held back as a count in LastEcho, which FlushRepeats prints before
 * a different line or at exit. Echoed text passes through ForTerminal, while the sink keeps it
 * raw.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
std::vector<LogLine>& Sink()
{
    // Built on first use, so a line logged while other globals are still being constructed finds
    // its sink ready.
    static std::vector<LogLine> lines;
    return lines;
}
bool echoOn = true;
LogLevel echoLevel = LogLevel::Info;

// The last line echoed, and how many times it came again since: a failure that repeats every
// frame or turn is one line and a count, not a flood.
struct Repeats {
    LogLevel level = LogLevel::Info;
    std::string text;
    size_t count = 0;
    // Set once the exit handler is registered, so that it is registered only once.
    bool atExit = false;
};
Repeats& LastEcho()
{
    static Repeats last;
    return last;
}

// The length of the well-formed UTF-8 sequence at text[i], or 0 when the bytes there are none
// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
size_t Utf8SequenceLength(std::string_view text, size_t i)
{
    const auto at = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char c = at(0);
    if (c < 0x80) return 1;
    size_t length = 0;
    // Narrowing this range rejects bad sequences early: E0 80 would be overlong, ED A0 would begin
    // a surrogate, and F4 90 would pass U+10FFFF.
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (c >= 0xC2 && c <= 0xDF)
        length = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length test must come first, as it keeps at(1) inside the text.
    if (i + length > text.size() || at(1) < low || at(1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (at(k) < 0x80 || at(k) > 0xBF) return 0;
    return length;
}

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
    // Dropping half at once keeps the costly shift of the vector rare: at 20000 lines the oldest
    // 10000 go, and the next trim is 10000 writes away.
    if (lines.size() >= MAX_LINES) lines.erase(lines.begin(), lines.begin() + MAX_LINES / 2);
    lines.push_back({level, std::string(text)});
    // Lines filtered out here leave LastEcho alone, so an echoed line that returns after a hidden
    // one still counts as a repeat.
    if (!echoOn || level < echoLevel) return;
    Repeats& last = LastEcho();
    if (level == last.level && text == last.text) {
        // Only the first repeat of a run tries to register the handler; if atexit fails, the next
        // run tries again.
        if (++last.count == 1 && !last.atExit) last.atExit = std::atexit(FlushRepeats) == 0;
        return;
    }
    // Must run before level and text are replaced, because it reports on the old line. A, A, A, B
    // prints A, a count of 2, then B.
    FlushRepeats();
    last.level = level;
    last.text = std::string(text);
    const std::string shown = ForTerminal(text);
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), shown.c_str());
}

void Log::FlushRepeats()
{
    Repeats& last = LastEcho();
    if (last.count == 0) return;
    std::fprintf(stderr, "[%s] (the line above came %zu more time%s)\n", LevelName(last.level),
                 last.count, last.count == 1 ? "" : "s");
    last.count = 0;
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
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = Utf8SequenceLength(text, i);
        // C2 80 to C2 9F encode the C1 controls: valid UTF-8, yet escaped as both bytes, so C2 9B
        // becomes \xc2\x9b.
        const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (length == 0 || c1 || c < 0x20 || c == 0x7F) {
            // A control character, or a byte that is no part of UTF-8 text (a file's garbage).
            const size_t escaped = c1 ? 2 : 1;
            for (size_t k = 0; k < escaped; ++k)
                escape(static_cast<unsigned char>(text[i + k]));
            // A malformed byte advances by one only, so a valid character right after it survives.
            // Newlines and tabs are escaped too.
            i += escaped;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

// This is the live vector: a later Write or Clear can invalidate references and iterators into it.
const std::vector<LogLine>& Log::Lines()
{
    return Sink();
}
// Leaves the repeat state alone, so a line equal to the last echo is still counted, not printed.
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

// Counts whole-line matches, unlike Contains, which accepts a substring.
size_t Log::Count(std::string_view text)
{
    size_t n = 0;
    for (const auto& l : Sink())
        if (l.text == text) ++n;
    return n;
}

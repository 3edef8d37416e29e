// The log's echo on stderr: a line that repeats is one line and a count.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Returns just what the callback echoed. The count of a repeated line is held back until another
// line comes, so FlushRepeats must run before the capture ends or a trailing count would be
// missing.
std::string Echoed(const std::function<void()>& write)
{
    Log::SetEcho(true);
    testing::internal::CaptureStderr();
    write();
    Log::FlushRepeats();
    std::string out = testing::internal::GetCapturedStderr();
    Log::SetEcho(false);
    return out;
}

TEST(LogEcho, RepeatedIdenticalLinesAreEchoedOnceWithACount)
{
    struct Case {
        const char* what;
        std::function<void()> write;
        const char* echoed;
    };
    const Case cases[] = {
        {"one line", [] { Log::Warning("disk gone"); }, "[warning] disk gone\n"},
        {"the same line 193 times",
         [] {
             // The first line is echoed as it is and the other 192 become the count.
             for (int i = 0; i < 193; ++i)
                 Log::Error("The match can't be saved");
         },
         "[error] The match can't be saved\n[error] (the line above came 192 more times)\n"},
        {"twice, then another line",
         [] {
             Log::Info("a");
             Log::Info("a");
             Log::Info("b");
         },
         "[info] a\n[info] (the line above came 1 more time)\n[info] b\n"},
        {"the same text at another level is another line",
         [] {
             Log::Info("a");
             Log::Warning("a");
         },
         "[info] a\n[warning] a\n"},
        {"lines that take turns are each echoed",
         [] {
             // Only a line equal to the one directly before it is folded, so x, y, x, y stays four
             // lines.
             for (int i = 0; i < 2; ++i) {
                 Log::Info("x");
                 Log::Info("y");
             }
         },
         "[info] x\n[info] y\n[info] x\n[info] y\n"},
    };
    for (const Case& c : cases) {
        // Puts a different line last, so that a case's first line can't be taken for a repeat of
        // whatever was logged earlier.
        Echoed([] { Log::Info("(a line before the case)"); });
        EXPECT_EQ(Echoed(c.write), c.echoed) << c.what;
    }
}

TEST(LogEcho, TheSinkKeepsEveryLine)
{
    Log::Clear();
    Echoed([] {
        for (int i = 0; i < 5; ++i)
            Log::Error("again");
    });
    // Folding affects the echo alone: all five lines must still be found in the log.
    EXPECT_EQ(Log::Count("again"), 5u);
}
} // namespace

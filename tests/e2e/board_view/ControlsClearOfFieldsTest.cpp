// Nothing covers the track: in the program's real window, for every built-in board and a board
// of the players' own, in every window shape from a small phone to an ultra-wide screen, the
// controls (the dice button with its coach line, the hint a press brings, the standings' tab,
// the top bar) lie clear of every field as the widget dump places them.
#include "tests/e2e/WindowSession.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

struct Shape {
    const char* board;
    int width, height;
};

std::string NameOf(const testing::TestParamInfo<Shape>& info)
{
    return std::string(info.param.board) + "_" + std::to_string(info.param.width) + "x" +
           std::to_string(info.param.height);
}

bool IsField(const UiSnapshot::Widget& w)
{
    return w.path.starts_with("Track/");
}

bool Overlap(const Rect& a, const Rect& b)
{
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

int FieldCount(const UiDump& dump)
{
    return static_cast<int>(std::count_if(dump.widgets.begin(), dump.widgets.end(), IsField));
}

// Each control over a field, one per line: "Dice Button over Field (3) 'Sing!'".
std::string Covered(const UiDump& dump)
{
    std::ostringstream out;
    for (const auto& control : dump.widgets) {
        if (IsField(control)) continue;
        for (const auto& field : dump.widgets)
            if (IsField(field) && Overlap(control.window, field.window))
                out << "\n  " << control.path << " over " << field.name << " '" << field.label
                    << "'";
    }
    return out.str();
}

// The complete example of the board files' guide: a board of the players' own.
std::string GuideBoard()
{
    std::ifstream in(std::string(OMBRELUNE_SOURCE_ASSETS) + "/../docs/boards.md");
    const std::string doc{std::istreambuf_iterator<char>(in), {}};
    const size_t open = doc.find("```xml\n");
    const size_t close = doc.find("```", open + 7);
    if (open == std::string::npos || close == std::string::npos) return {};
    return doc.substr(open + 7, close - open - 7);
}

class ControlsClearOfFields : public testing::TestWithParam<Shape> {};

TEST_P(ControlsClearOfFields, OnTheFirstTurnAndWithTheHint)
{
    if (!WindowSession::Available())
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    Log::SetEcho(false);
    const Shape shape = GetParam();
    WindowSession window(NameOf({shape, 0}), shape.width, shape.height);
    ASSERT_TRUE(window.serverRunning()) << "Xvfb did not start";
    if (std::string(shape.board) == "Garden") {
        std::filesystem::create_directories(window.dataFolder() / "boards");
        std::ofstream(window.dataFolder() / "boards" / "garden.xml") << GuideBoard();
    }
    window.Launch(std::string("--new-match Ann,Bob,Cy --lang English --board ") + shape.board);

    auto dice = window.WaitFor("Dice Button");
    ASSERT_TRUE(dice);
    ASSERT_TRUE(
        window.Poll(10, [](const UiDump& d) { return FieldCount(d) > 0 && d.Find("Coach Line"); }))
        << "no fields or no coach line in the dump:\n"
        << window.Dump().text;
    UiDump first = window.Dump();
    EXPECT_EQ(Covered(first), "") << "on the first turn:\n" << first.text;

    window.Click(*dice);
    ASSERT_TRUE(window.Poll(5, [](const UiDump& d) { return d.Find("Hint Popup"); }))
        << "no hint after the press:\n"
        << window.Dump().text;
    UiDump hinted = window.Dump();
    EXPECT_EQ(Covered(hinted), "") << "with the hint:\n" << hinted.text;
    EXPECT_EQ(window.Quit(), 0) << window.Log();
}

constexpr Shape SHAPES[] = {
    {"Standard", 480, 640},  {"Standard", 720, 1280},  {"Standard", 1024, 768},
    {"Standard", 1280, 720}, {"Standard", 1920, 1080}, {"Standard", 2560, 1080},
    {"Quick", 480, 640},     {"Quick", 720, 1280},     {"Quick", 1024, 768},
    {"Quick", 1280, 720},    {"Quick", 1920, 1080},    {"Quick", 2560, 1080},
    {"Family", 480, 640},    {"Family", 720, 1280},    {"Family", 1024, 768},
    {"Family", 1280, 720},   {"Family", 1920, 1080},   {"Family", 2560, 1080},
    {"Garden", 480, 640},    {"Garden", 720, 1280},    {"Garden", 1024, 768},
    {"Garden", 1280, 720},   {"Garden", 1920, 1080},   {"Garden", 2560, 1080},
};
INSTANTIATE_TEST_SUITE_P(EveryBoardAndShape, ControlsClearOfFields, testing::ValuesIn(SHAPES),
                         NameOf);

} // namespace

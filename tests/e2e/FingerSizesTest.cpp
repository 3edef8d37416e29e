// A group passing a phone around never mis-taps: in the program's real window at a phone's
// sizes, upright and sideways, and a tablet's, laid out for fingers (--touch), every widget a
// press reaches on the setup screen, in its dialogs, on the board and in the match menu
// offers a finger's press area and none reaches into another's; nothing lies over the open
// colour picker, and the top bar over no field. With a mouse the laptop keeps its look.
#include "tests/e2e/FingerReach.h"
#include "tests/e2e/WindowSession.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace {

struct Size {
    int width, height;
};

std::string NameOf(const testing::TestParamInfo<Size>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

bool Overlap(const Rect& a, const Rect& b)
{
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The picker's card: its widgets' bounds (the backdrop left out).
Rect PickerBounds(const UiDump& dump)
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& w : dump.widgets)
        if (w.path.find("/ColorPicker/") != std::string::npos && w.name != "Backdrop") {
            x0 = std::min(x0, w.window.xMin());
            y0 = std::min(y0, w.window.yMin());
            x1 = std::max(x1, w.window.xMax());
            y1 = std::max(y1, w.window.yMax());
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

class FingerSizes : public testing::TestWithParam<Size> {
  protected:
    void SetUp() override
    {
        if (!WindowSession::Available())
            GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
        Log::SetEcho(false);
    }
};

TEST_P(FingerSizes, EveryPressFitsAFingerFromSetupToTheMatchMenu)
{
    const Size size = GetParam();
    WindowSession window("fingers-" + NameOf({size, 0}), size.width, size.height);
    ASSERT_TRUE(window.serverRunning()) << "Xvfb did not start";
    window.Launch("--touch --lang English --phones-port 0");

    ASSERT_TRUE(window.WaitFor("AddPlayer"));
    for (const char* name : {"Ann", "Bob"}) {
        ASSERT_TRUE(window.Click("AddPlayer"));
        window.Type(name);
        window.Keys("Return");
        ASSERT_TRUE(window.Poll(10, [&](const UiDump& d) {
            for (const auto& w : d.widgets)
                if (w.path.ends_with("/Name") && w.label == name) return true;
            return false;
        })) << window.Dump().text;
    }
    ASSERT_TRUE(window.WaitFor("PlayerRow[1]/Remove"));
    const UiDump setup = window.Dump();
    EXPECT_EQ(FingerFaults(setup.widgets), "") << "the setup screen:\n" << setup.text;

    ASSERT_TRUE(window.Click("PlayerRow[1]/Colour"));
    ASSERT_TRUE(window.WaitFor("ColorPicker/Done"));
    const UiDump picker = window.Dump();
    EXPECT_EQ(FingerFaults(picker.widgets), "") << "the colour picker:\n" << picker.text;
    const Rect card = PickerBounds(picker);
    for (const auto& w : picker.widgets) {
        if (w.path.starts_with("Canvas/TopBar/")) {
            EXPECT_FALSE(Overlap(w.press, card)) << w.path << " over the picker:\n" << picker.text;
        }
    }
    ASSERT_TRUE(window.ClickUntilGone("ColorPicker/Done"));

    // The setup screen's other dialogs: the settings and the phones' panel.
    for (auto [open, close] : {std::pair{"TopBar/Settings", "SettingsPanel/Card/Close"},
                               std::pair{"JoinWithPhones", "PhonesPanel/Card/Close"}}) {
        ASSERT_TRUE(window.Click(open));
        ASSERT_TRUE(window.WaitFor(close));
        const UiDump dialog = window.Dump();
        EXPECT_EQ(FingerFaults(dialog.widgets), "") << close << ":\n" << dialog.text;
        ASSERT_TRUE(window.ClickUntilGone(close));
    }

    ASSERT_TRUE(window.Click("StartGame"));
    ASSERT_TRUE(window.WaitFor("Dice Button"));
    ASSERT_TRUE(window.Poll(10, [](const UiDump& d) {
        return std::any_of(d.widgets.begin(), d.widgets.end(),
                           [](const auto& w) { return w.path.starts_with("Track/"); });
    }));
    const UiDump board = window.Dump();
    EXPECT_EQ(FingerFaults(board.widgets), "") << "the board:\n" << board.text;
    // A finger's bar can't shrink off the fields: it stands where none lies.
    for (const auto& bar : board.widgets) {
        if (!bar.path.starts_with("Canvas/TopBar/")) continue;
        for (const auto& field : board.widgets)
            if (field.path.starts_with("Track/")) {
                EXPECT_FALSE(Overlap(bar.press, field.window))
                    << bar.path << " over " << field.name << ":\n"
                    << board.text;
            }
    }

    ASSERT_TRUE(window.Click("Canvas/TopBar/Menu"));
    ASSERT_TRUE(window.WaitFor("MatchMenu/Card/Resume"));
    const UiDump menu = window.Dump();
    EXPECT_EQ(FingerFaults(menu.widgets), "") << "the match menu:\n" << menu.text;
    EXPECT_EQ(window.Quit(), 0) << window.Log();
}

constexpr Size SIZES[] = {{390, 844}, {844, 390}, {820, 1180}};
INSTANTIATE_TEST_SUITE_P(PhonesAndATablet, FingerSizes, testing::ValuesIn(SIZES), NameOf);

// Without fingers the bar keeps its captions and the widgets their own press areas.
TEST(FingerSizesWithAMouse, TheLaptopKeepsItsLook)
{
    if (!WindowSession::Available())
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    Log::SetEcho(false);
    WindowSession window("fingers-mouse");
    ASSERT_TRUE(window.serverRunning()) << "Xvfb did not start";
    window.Launch("--lang English");
    auto english = window.WaitFor("Canvas/TopBar/English");
    ASSERT_TRUE(english);
    EXPECT_EQ(english->label, "English");
    for (const auto& w : window.Dump().widgets) {
        EXPECT_EQ(w.press.width, w.window.width) << w.path;
        EXPECT_EQ(w.press.height, w.window.height) << w.path;
    }
    EXPECT_EQ(window.Quit(), 0) << window.Log();
}

} // namespace

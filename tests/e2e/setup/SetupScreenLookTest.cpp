// What the setup screen shows: at every window size its cards, texts and controls each in a
// place of their own inside the window; the players' scroll bar only while the list overflows;
// the colour picker's hue strip as a whole rainbow.
#include "SetupScreenFixture.h"

#include "platform/core/Color.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "scenes/HouseTasksDialog.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>

namespace {

class SetupScreenLookTest : public SetupScreenFixture {
  protected:
    // The object's bounds in screen pixels from the lower-left.
    Rect ScreenRect(GameObject& obj)
    {
        RectTransform* r = RectTransform::Of(obj);
        r->ForceUpdateRectTransforms();
        Vector3 c[4];
        r->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    const UiSnapshot::Widget* Shown(const std::string& pathEnd)
    {
        static std::vector<UiSnapshot::Widget> widgets;
        widgets = UiSnapshot::VisibleWidgets();
        for (const UiSnapshot::Widget& w : widgets)
            if (w.path.ends_with("/" + pathEnd)) return &w;
        return nullptr;
    }
    void Drag(Vector2 from, Vector2 to)
    {
        input->scripted().MouseMove(from);
        Run();
        input->scripted().MouseDown(from);
        Run();
        for (int step = 1; step <= 8; ++step) {
            input->scripted().MouseMove(from + (to - from) * (step / 8.0f));
            Run();
        }
        input->scripted().MouseUp(to);
        Run();
    }
};

// One thing a player sees: a control, a text or a card, where it shows in window pixels (its
// part inside the masks above it).
struct Seen {
    std::string path;
    Rect window;
    bool whole = true; // no mask cuts it
};

std::optional<Rect> Intersection(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 - x0 <= 1 || y1 - y0 <= 1) return std::nullopt; // touching edges are no overlap
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect WindowRect(const RectTransform& r)
{
    Vector3 c[4];
    r.GetWorldCorners(c);
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return UiSnapshot::ScreenToWindow({x0, y0, x1 - x0, y1 - y0}, 1);
}

bool IsShownText(GameObject& go)
{
    const Text* text = go.GetComponent<Text>();
    return text && text->enabled() && !text->text.empty() && text->color.a > 0;
}

void CollectSeen(Transform& t, std::optional<Rect> clip, std::vector<Seen>& out)
{
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.isDestroyPending()) return;
    if (const auto* group = go.GetComponent<CanvasGroup>();
        group && group->enabled() && group->alpha <= 0)
        return;
    const RectTransform* rect = RectTransform::Of(go);
    if (rect) {
        const Rect whole = WindowRect(*rect);
        const bool card = go.name() == "PlayersCard" || go.name() == "MatchCard";
        const auto* widget = go.GetComponent<Selectable>();
        if (card || (widget && widget->enabled()) || IsShownText(go)) {
            std::optional<Rect> part = clip ? Intersection(whole, *clip) : whole;
            if (part)
                out.push_back({UiSnapshot::PathOf(go), *part,
                               !clip || (part->width >= whole.width - 0.5f &&
                                         part->height >= whole.height - 0.5f)});
        }
        if (go.GetComponent<RectMask2D>()) {
            clip = clip ? Intersection(whole, *clip) : whole;
            if (!clip) return; // nothing below shows
        }
    }
    for (size_t i = 0; i < t.childCount(); ++i)
        CollectSeen(*t.GetChild(i), clip, out);
}

std::vector<Seen> EverythingSeen()
{
    Canvas::ForceUpdateCanvases();
    std::vector<Seen> seen;
    for (Canvas* canvas : Canvas::allCanvases())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            CollectSeen(canvas->transform(), std::nullopt, seen);
    return seen;
}

// The music switch's two faces share one place: the "on" face over the "off" one while the
// music does not play (no audio device in a test).
bool SwitchFaces(const std::string& a, const std::string& b)
{
    auto face = [](const std::string& p, const char* name) {
        return p.ends_with(std::string("TopBar/") + name) ||
               p.find(std::string("TopBar/") + name + "/") != std::string::npos;
    };
    return (face(a, "Mute") && face(b, "Play")) || (face(a, "Play") && face(b, "Mute"));
}

bool Contains(const std::string& ancestor, const std::string& path)
{
    return path.size() > ancestor.size() && path.starts_with(ancestor) &&
           path[ancestor.size()] == '/';
}

std::string Describe(const Rect& r)
{
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
           std::to_string(static_cast<int>(r.y)) + ") " +
           std::to_string(static_cast<int>(r.width)) + "x" +
           std::to_string(static_cast<int>(r.height));
}

struct WindowCase {
    int width, height;
    int rows;           // player rows added
    bool tasks = false; // with the "Our tasks" panel open: only it is looked at
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.width << "x" << c.height << "_" << c.rows << "rows" << (c.tasks ? "_tasks" : "");
}

class SetupScreenFits : public SetupScreenLookTest,
                        public ::testing::WithParamInterface<WindowCase> {};

TEST_P(SetupScreenFits, NothingOverlapsAndEverythingIsInTheWindow)
{
    const WindowCase c = GetParam();
    Screen::SetSize(c.width, c.height);
    Screen::SetOrientation(c.height > c.width ? ScreenOrientation::Portrait
                                              : ScreenOrientation::LandscapeLeft);
    Open();
    for (int i = 0; i < c.rows; ++i)
        AddRow("Player " + std::to_string(i + 1));
    if (c.rows > 0) {
        // Nothing focused: the caret would be one more thing to see.
        if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(nullptr);
    }
    if (c.tasks) Click(Named(HouseTasksDialog::OPEN));
    Run(3);

    std::vector<Seen> seen = EverythingSeen();
    if (c.tasks) {
        // The panel lies over everything but the top bar, whose buttons stay in reach beside
        // its own.
        const std::string panel = UiSnapshot::PathOf(Named(HouseTasksDialog::PANEL));
        const std::string bar = "Canvas/TopBar";
        auto ours = [&](const std::string& path) {
            return Contains(panel, path) || Contains(bar, path);
        };
        std::erase_if(seen, [&](const Seen& s) { return !ours(s.path); });
        ASSERT_GT(seen.size(), 8u);
        for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets())
            EXPECT_TRUE(ours(w.path) || !w.onTop) << w.path << " shows over the panel";
    } else {
        ASSERT_GT(seen.size(), 20u);
    }
    std::map<std::string, bool> onTop;
    for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets())
        onTop[w.path] = w.onTop;
    const Rect window{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
    for (size_t i = 0; i < seen.size(); ++i) {
        const Seen& a = seen[i];
        EXPECT_TRUE(a.window.x >= -0.5f && a.window.y >= -0.5f &&
                    a.window.xMax() <= window.width + 0.5f &&
                    a.window.yMax() <= window.height + 0.5f)
            << a.path << " at " << Describe(a.window) << " leaves the window";
        const auto top = onTop.find(a.path);
        const bool hidden = a.path.ends_with("TopBar/Mute") && onTop.count("Canvas/TopBar/Play");
        EXPECT_TRUE(top == onTop.end() || !a.whole || hidden || top->second)
            << a.path << " is covered";
        for (size_t j = i + 1; j < seen.size(); ++j) {
            const Seen& b = seen[j];
            if (Contains(a.path, b.path) || Contains(b.path, a.path) || SwitchFaces(a.path, b.path))
                continue;
            if (auto both = Intersection(a.window, b.window))
                ADD_FAILURE() << a.path << " at " << Describe(a.window) << " overlaps " << b.path
                              << " at " << Describe(b.window);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SetupScreenFits,
    ::testing::Values(WindowCase{480, 640, 0}, WindowCase{480, 640, 4}, WindowCase{480, 720, 0},
                      WindowCase{800, 600, 0}, WindowCase{800, 600, 4}, WindowCase{1280, 400, 0},
                      WindowCase{1280, 400, 3}, WindowCase{1280, 720, 0}, WindowCase{1280, 720, 4},
                      WindowCase{1920, 1080, 0}, WindowCase{720, 1280, 0}, WindowCase{720, 1280, 6},
                      WindowCase{2560, 1080, 0}, WindowCase{2560, 1080, 4},
                      WindowCase{480, 640, 0, true}, WindowCase{1280, 400, 0, true},
                      WindowCase{720, 1280, 0, true}, WindowCase{2560, 1080, 0, true}),
    ::testing::PrintToStringParamName());

TEST_F(SetupScreenLookTest, TheListsScrollBarShowsWhileRowsOverflowAndDragsTheList)
{
    Open();
    const std::string bar = std::string(SetupScreen::PLAYER_LIST) + "/Scrollbar";
    EXPECT_EQ(Shown(bar), nullptr) << "no rows, nothing to scroll";
    auto& list = *Named(SetupScreen::PLAYER_LIST).GetComponent<ScrollRect>();
    RectTransform& view = *list.viewport;
    const float fullWidth = view.rect().width;
    AddRow("Ann");
    AddRow("Bob");
    Run();
    EXPECT_EQ(Shown(bar), nullptr) << "two rows fit";
    int rows = 2;
    while (Shown(bar) == nullptr && rows < 8) {
        AddRow("P" + std::to_string(rows++));
        Run();
    }
    const UiSnapshot::Widget* shown = Shown(bar);
    ASSERT_NE(shown, nullptr) << "eight rows and still no scroll bar";
    EXPECT_TRUE(shown->onTop);
    // The rows give way: none reaches under the bar.
    EXPECT_LT(view.rect().width, fullWidth - shown->window.width);
    const Rect barRect = shown->window;
    for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets())
        EXPECT_TRUE(w.path.find("PlayerRow") == std::string::npos || w.window.xMax() <= barRect.x)
            << w.path;

    // The list shows the newest row; dragging the handle to the top shows the first one.
    EXPECT_NEAR(list.verticalNormalizedPosition(), 0, 0.01f);
    Scrollbar& scrollbar = *list.verticalScrollbar;
    EXPECT_NEAR(scrollbar.value(), 0, 0.01f);
    const Rect handle = ScreenRect(*GameObject::Find("Handle"));
    const Rect track = ScreenRect(scrollbar.gameObject());
    EXPECT_LT(handle.height, track.height * 0.95f);
    Drag(handle.center(), {handle.center().x, track.yMax() + 40});
    EXPECT_NEAR(list.verticalNormalizedPosition(), 1, 0.01f);
    EXPECT_NEAR(scrollbar.value(), 1, 0.01f);
    ExpectShown(InRow(0, "Name"));
    // A press on the track below the handle brings the handle there.
    ClickAt({track.center().x, track.y + 4});
    EXPECT_NEAR(list.verticalNormalizedPosition(), 0, 0.01f);

    // The wheel moves the handle with the list.
    input->scripted().MouseMove(CentreOf(InRow(rows - 1, "Name")));
    input->scripted().Wheel(1);
    Run(2);
    EXPECT_GT(list.verticalNormalizedPosition(), 0.01f);
    EXPECT_NEAR(scrollbar.value(), list.verticalNormalizedPosition(), 0.01f);

    // Back to two rows: the bar goes and the rows have the whole width again.
    while (rows > 2) {
        Click(InRow(--rows, "Remove"));
        Run();
    }
    Run();
    EXPECT_EQ(Shown(bar), nullptr);
    EXPECT_FLOAT_EQ(view.rect().width, fullWidth);
}

TEST_F(SetupScreenLookTest, TheHueSliderShowsTheWholeRainbow)
{
    OpenProgram();
    RenderSystem* render = engine->GetSubsystem<RenderSystem>();
    ASSERT_NE(render, nullptr);
    render->SetKeepsLastFrame(true);
    AddRow("Ann");
    Click(InRow(0, "Colour"));
    Run(3);
    const Rect strip = ScreenRect(Named("HueStrip"));
    const Rect handle = ScreenRect(Named("Handle"));
    Texture2D frame(1, 1);
    ASSERT_TRUE(render->LastFrame(frame));
    // Along the strip's middle, where the plain track used to lie, every hue in its place.
    const int y = static_cast<int>(strip.y + strip.height / 2);
    int checked = 0;
    for (int i = 0; i < 24; ++i) {
        const float along = (i + 0.5f) / 24;
        const float x = strip.x + strip.width * along;
        if (x > handle.x - 2 && x < handle.xMax() + 2) continue; // under the handle
        float h = 0, s = 0, v = 0;
        Color::RGBToHSV(frame.GetPixel(static_cast<int>(x), y), h, s, v);
        EXPECT_GT(s, 0.8f) << "at " << along;
        EXPECT_GT(v, 0.8f) << "at " << along;
        const float off = std::fabs(h - along);
        EXPECT_LT(std::min(off, 1 - off), 0.05f) << "hue " << h << " at " << along;
        ++checked;
    }
    EXPECT_GE(checked, 20);
    // The strip itself takes the press that moves the handle.
    ClickAt({strip.x + strip.width * 0.75f, strip.y + strip.height / 2});
    EXPECT_NEAR(Named("HueSlider").GetComponent<Slider>()->value(), 0.75f, 0.02f);
}

} // namespace

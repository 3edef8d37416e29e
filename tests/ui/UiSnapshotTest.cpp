// The widgets a player can work, as the widget dump lists them: what is shown and where, in
// the window's own pixels, so that a click at the centre of a listed widget presses it.
#include "UiScene.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSnapshot.h"

#include <algorithm>
#include <optional>

namespace {

using Widget = UiSnapshot::Widget;

// Returns a copy of the first widget whose path matches exactly, so the result stays usable after
// a temporary list from VisibleWidgets() is gone. An absent path gives nullopt.
std::optional<Widget> Find(const std::vector<Widget>& widgets, const std::string& path)
{
    for (const Widget& w : widgets)
        if (w.path == path) return w;
    return std::nullopt;
}

// A 1280x720 window over the 1920x1080 reference: two thirds of a unit per pixel.
struct SnapshotScene : UiScene {
    Button* play;
    Button* locked;
    Button* covered;
    // Counts presses of Play. The listener that raises it holds this scene's address, so a scene
    // has to stay where it was built.
    int plays = 0;
    SnapshotScene() : UiScene(1280, 720, false)
    {
        play = UiBuilder::CreateButton(root(), "Play",
                                       UiPlacement::At({0.5f, 0.5f}, {0, 0}, {300, 100}), "Play");
        play->onClick.AddListener([this] { ++plays; });
        // Switched off but still shown, so the dump has to list it, with enabled false.
        locked = UiBuilder::CreateButton(
            root(), "Locked", UiPlacement::At({0.5f, 0.5f}, {0, 300}, {300, 100}), "Not yet");
        locked->interactable = false;
        // Sheet has the same anchor and position and is larger, so it hides this button
        // completely. It has to be created after the button to lie over it.
        covered = UiBuilder::CreateButton(root(), "Covered",
                                          UiPlacement::At({0, 0}, {200, 200}, {200, 100}), "Under");
        UiBuilder::CreateImage(root(), "Sheet", UiPlacement::At({0, 0}, {200, 200}, {400, 300}),
                               Color::white());
        // Wholly outside the window, left of and below the bottom-left corner: even -500 + 200 is
        // still negative.
        UiBuilder::CreateButton(root(), "Away", UiPlacement::At({0, 0}, {-500, -500}, {200, 100}),
                                "Gone");
        Button* hidden = UiBuilder::CreateButton(
            root(), "Hidden", UiPlacement::At({1, 1}, {-200, -200}, {200, 100}), "Off");
        hidden->gameObject().SetActive(false);
        // Ghost itself stays active; only the zero alpha of the group above it keeps it from being
        // shown.
        RectTransform* faded = UiBuilder::CreateRect(root(), "Faded", UiPlacement::Stretch());
        faded->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
        UiBuilder::CreateButton(&faded->transform(), "Ghost",
                                UiPlacement::At({1, 0}, {-200, 200}, {200, 100}), "Boo");
        // Two siblings share the name Row, so only an index in the path can tell their Pick
        // buttons apart. At y 100 and 250 and 120 tall, the rows leave a gap of 30 units and
        // neither covers the other.
        for (int i = 0; i < 2; ++i) {
            RectTransform* row = UiBuilder::CreateRect(
                root(), "Row", UiPlacement::At({0.5f, 0}, {0, 100.0f + 150 * i}, {600, 120}));
            UiBuilder::CreateButton(&row->transform(), "Pick", UiPlacement::Stretch(),
                                    "Pick " + std::to_string(i));
        }
        InputField* name = UiBuilder::CreateInputField(
            root(), "Name", UiPlacement::At({1, 0.5f}, {-300, 0}, {400, 100}), "Your name");
        name->SetText("Ann \"the Bold\"");
        Frame(2);
    }
};

TEST(UiSnapshot, ListsWhatIsShownWithItsPlaceInWindowPixels)
{
    SnapshotScene s;
    const auto widgets = UiSnapshot::VisibleWidgets();
    auto play = Find(widgets, "Canvas/Play");
    // Ends the test here if the widget is missing, since the checks below dereference the
    // optional.
    ASSERT_TRUE(play);
    EXPECT_EQ(play->name, "Play");
    EXPECT_EQ(play->label, "Play");
    // 300x100 reference units at two thirds, in the middle; y counts from the top.
    EXPECT_NEAR(play->window.x, 540, 0.5f);
    // The window's centre line is at 360 and half the button's height is 50 * 2/3 = 33.3 pixels,
    // so its top edge is at 326.7. Across, 300 units become 200 pixels, which leaves (1280 - 200)
    // / 2 = 540 on the left.
    EXPECT_NEAR(play->window.y, 720.0f / 2 - 100.0f / 3, 0.5f);
    EXPECT_NEAR(play->window.width, 200, 0.5f);
    EXPECT_NEAR(play->window.height, 200.0f / 3, 0.5f);
    EXPECT_TRUE(play->enabled);
    EXPECT_TRUE(play->onTop);

    auto locked = Find(widgets, "Canvas/Locked");
    ASSERT_TRUE(locked);
    EXPECT_FALSE(locked->enabled);
    // Locked sits 300 units above Play, which is 200 pixels: its top is near 127 against Play's
    // 327.
    EXPECT_LT(locked->window.y, play->window.y) << "higher on screen is nearer the window's top";
    // Being covered doesn't remove a widget from the list; it only clears onTop.
    auto covered = Find(widgets, "Canvas/Covered");
    ASSERT_TRUE(covered);
    EXPECT_FALSE(covered->onTop) << "a later sheet lies over it";

    // Each is missing for its own reason: outside the window, inactive, and under a group with
    // zero alpha.
    for (const char* absent : {"Canvas/Away", "Canvas/Hidden", "Canvas/Faded/Ghost"})
        EXPECT_FALSE(Find(widgets, absent)) << absent;
}

TEST(UiSnapshot, RepeatedNamesAreToldApartAndFieldsShowTheirText)
{
    SnapshotScene s;
    const auto widgets = UiSnapshot::VisibleWidgets();
    // The index goes on the repeated ancestor, counted from 0, while a name without a twin, as in
    // Canvas/Play, carries none.
    auto first = Find(widgets, "Canvas/Row[0]/Pick"), second = Find(widgets, "Canvas/Row[1]/Pick");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->label, "Pick 0");
    EXPECT_EQ(second->label, "Pick 1");
    auto name = Find(widgets, "Canvas/Name");
    ASSERT_TRUE(name);
    // The label is the text the field holds, not the "Your name" it was created with.
    EXPECT_EQ(name->label, "Ann \"the Bold\"");

    const std::string json = UiSnapshot::ToJson("CustomizeGame", widgets);
    EXPECT_NE(json.find("\"scene\": \"CustomizeGame\""), std::string::npos);
    EXPECT_NE(json.find("\"label\": \"Ann \\\"the Bold\\\"\""), std::string::npos) << json;
    // Pins key order, spacing and rounding to whole pixels: the top at 326.67 is written as 327
    // and the height of 66.67 as 67. For a plain button the press area equals the widget's own
    // rectangle.
    EXPECT_NE(
        json.find(
            "{\"name\": \"Play\", \"path\": \"Canvas/Play\", \"label\": \"Play\", \"x\": 540, "
            "\"y\": 327, \"width\": 200, \"height\": 67, \"enabled\": true, \"onTop\": true, "
            "\"focused\": false, \"press\": {\"x\": 540, \"y\": 327, \"width\": 200, "
            "\"height\": 67}}"),
        std::string::npos)
        << json;
}

TEST(UiSnapshot, AClickAtTheListedCentrePressesTheWidget)
{
    for (float pixelsPerPoint : {1.0f, 2.0f}) {
        // A fresh scene for each density starts plays at 0, so exactly one press is expected each
        // time.
        SnapshotScene s;
        auto play = Find(UiSnapshot::VisibleWidgets(pixelsPerPoint), "Canvas/Play");
        ASSERT_TRUE(play);
        // How the window's event pump turns a window point into a screen pixel.
        const Vector2 centre = play->centre();
        // The dump counts y down from the top in points, the scripted click counts it up from the
        // bottom in pixels. At density 2 Play's centre is (320, 180) points; times 2 that is (640,
        // 360), and the flip gives y = 720 - 1 - 360 = 359.
        s.Click({centre.x * pixelsPerPoint, Screen::height() - 1 - centre.y * pixelsPerPoint});
        EXPECT_EQ(s.plays, 1) << pixelsPerPoint << " pixels per point";
    }
}

TEST(UiSnapshot, AClickedTextFieldIsFocused)
{
    SnapshotScene s;
    auto name = Find(UiSnapshot::VisibleWidgets(), "Canvas/Name");
    ASSERT_TRUE(name);
    EXPECT_FALSE(name->focused);
    s.Click({name->centre().x, Screen::height() - 1 - name->centre().y});
    // Takes a new snapshot, because `name` is a copy made before the click and can't change.
    EXPECT_TRUE(Find(UiSnapshot::VisibleWidgets(), "Canvas/Name")->focused);
    EXPECT_FALSE(Find(UiSnapshot::VisibleWidgets(), "Canvas/Play")->focused);
}

TEST(UiSnapshot, AnEmptyScreenIsAnEmptyList)
{
    UiScene s(640, 480, false);
    s.Frame();
    // The whole output is compared, so the empty array has to stay on one line and the final
    // newline has to be there.
    EXPECT_EQ(UiSnapshot::ToJson("Board", UiSnapshot::VisibleWidgets()),
              "{\n  \"scene\": \"Board\",\n  \"widgets\": []\n}\n");
}

} // namespace

// How tall the letters of each shown text are on screen: a reading size from across a room.
TEST(UiSnapshot, TextsShowTheirLettersSizeInWindowPixels)
{
    SnapshotScene s; // 1280x720: two thirds of a pixel per reference unit
    Text* small = UiBuilder::CreateText(s.root(), "Small",
                                        UiPlacement::At({0.5f, 0}, {0, 60}, {400, 60}), "Note", 24);
    RectTransform* turned =
        UiBuilder::CreateRect(s.root(), "Turned", UiPlacement::At({0, 0.5f}, {100, 0}, {80, 400}));
    // A quarter turn makes the text run vertically, so its box on screen is far taller than its
    // letters.
    turned->transform().SetLocalEulerAngles({0, 0, 90});
    UiBuilder::CreateText(&turned->transform(), "Side", UiPlacement::Stretch(), "Sideways", 60);
    s.Frame(2);

    struct Case {
        const char* path;
        float density; // window pixels per point
        float size;
    };
    // Side's letters are 60 * 2/3 = 40 pixels high, while its turned box stands 400 * 2/3 = 267
    // pixels tall; a size taken from the box would fail. Small is 16 pixels, or 8 points at
    // density 2.
    const Case cases[] = {
        {"Canvas/Small", 1, 24 * 2.0f / 3},
        {"Canvas/Small", 2, 24 * 1.0f / 3},       // a high-density screen: half as many points
        {"Canvas/Turned/Side", 1, 60 * 2.0f / 3}, // its letters' height, not the box's
    };
    for (const Case& c : cases) {
        const auto texts = UiSnapshot::VisibleTexts(c.density);
        auto at = std::find_if(texts.begin(), texts.end(),
                               [&](const UiSnapshot::Label& l) { return l.path == c.path; });
        ASSERT_NE(at, texts.end()) << c.path;
        EXPECT_NEAR(at->size, c.size, 0.5f) << c.path << " at " << c.density;
    }
    // A text under a faded group, a switched-off one or an empty one is not shown.
    small->text.clear();
    // No frame runs after the text is cleared, so the list has to reflect the text as it stands at
    // the call.
    const auto texts = UiSnapshot::VisibleTexts();
    for (const UiSnapshot::Label& l : texts) {
        EXPECT_NE(l.path, "Canvas/Small");
        EXPECT_EQ(l.path.find("Faded"), std::string::npos) << l.path;
        EXPECT_EQ(l.path.find("Hidden"), std::string::npos) << l.path;
    }
    // The loop above would also pass on an empty list; finding Play's text shows that visible
    // texts are still reported.
    EXPECT_NE(UiSnapshot::ToJson(texts).find("\"text\": \"Play\""), std::string::npos);
}

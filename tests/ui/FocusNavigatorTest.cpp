// The keyboard's and the pad's focus on a screen of buttons, a text field, a list that scrolls
// and a dialog, driven through scripted keys and pad events.
#include "tests/ui/UiScene.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSnapshot.h"

#include <map>
#include <string>
#include <vector>

namespace {
// A 3 x 2 grid of buttons (top row Left, Middle, Right; bottom row Low, Disabled, Field), the
// last a text field; a list of eight rows in a view that shows three; a closed dialog.
struct FocusScreen : UiScene {
    FocusScreen() : UiScene(1920, 1080, false)
    {
        // Positions are offsets from the middle of the screen with y upwards, so the arrow cases
        // can be checked by hand: Left is 600 from Middle, and the bottom row lies 300 below the
        // top one. The order of creation matters as well, because Tab follows it; a widget added
        // between two others changes the expected names in several tests.
        AddButton("Left", {-600, 300});
        AddButton("Middle", {0, 300});
        AddButton("Right", {600, 300});
        AddButton("Low", {-600, 0});
        // Sits between Low and Field and straight below Middle, so that both Tab and the arrows
        // have something to skip.
        AddButton("Disabled", {0, 0})->interactable = false;
        field = UiBuilder::CreateInputField(
            root(), "Field", UiPlacement::At({0.5f, 0.5f}, {600, 0}, {400, 100}), "");
        scroll = UiBuilder::CreateScrollView(root(), "List",
                                             UiPlacement::At({0.5f, 0.5f}, {0, -380}, {600, 240}));
        scroll->horizontal = false;
        RectTransform* content = scroll->content.get();
        // Eight rows of 80 make 640, while the view is 240 high: three rows show and the rest need
        // scrolling.
        content->SetSizeDelta({0, 8 * 80});
        for (int i = 0; i < 8; ++i) {
            const std::string name = "Row" + std::to_string(i);
            Button* b = UiBuilder::CreateButton(
                &content->transform(), name,
                {{0.5f, 1}, {0.5f, 1}, {0, -40.0f - 80 * i}, {500, 70}}, name);
            Watch(name, *b);
        }
        // Made after everything else and stretched over the whole screen, so an open dialog lies
        // over the grid and the list.
        Image* backdrop =
            UiBuilder::CreateImage(root(), "Dialog", UiPlacement::Stretch(), {0, 0, 0, 0.5f});
        dialog = &backdrop->gameObject();
        AddButton("Yes", {-200, 0}, &dialog->transform());
        Button* no = AddButton("No", {200, 0}, &dialog->transform());
        // The first choice is No although Yes is created before it, so a test can tell that the
        // dialog's own choice decides and not the order of its buttons.
        dialog->AddComponent<Dialog>()->first = no;
        dialog->SetActive(false);
        Frame(2);
    }

    // The name serves as object name, label and key in presses, so it must be unique on the
    // screen. Without a parent the button goes on the canvas root; the dialog's buttons pass the
    // dialog instead.
    Button* AddButton(const std::string& name, Vector2 at, Transform* parent = nullptr)
    {
        Button* b = UiBuilder::CreateButton(parent ? parent : root(), name,
                                            UiPlacement::At({0.5f, 0.5f}, at, {300, 100}), name);
        Watch(name, *b);
        return b;
    }
    void Watch(const std::string& name, Button& b)
    {
        // The name is copied into the listener because it outlives this call. The listener also
        // holds this, so the screen must stay where it is in memory while its buttons can be
        // pressed.
        b.onClick.AddListener([this, name] { ++presses[name]; });
    }

    // The pointer is not checked, so a navigator must exist. The test that destroys the event
    // system builds a new one before it asks again.
    FocusNavigator& keys() { return *FocusNavigator::current(); }
    std::string Focused()
    {
        Selectable* s = keys().focused();
        return s ? s->gameObject().name() : "";
    }
    void Key(KeyCode k, bool shift = false)
    {
        // Down and up both go in ahead of the single frame, so the key is pressed and released
        // within it. Shift encloses the key so that it is already down when the key arrives.
        if (shift) input->scripted().KeyDown(KeyCode::LeftShift);
        input->scripted().KeyDown(k);
        input->scripted().KeyUp(k);
        if (shift) input->scripted().KeyUp(KeyCode::LeftShift);
        Frame();
    }
    void Pad(PadButton b)
    {
        // Press and release each get their own frame, so the next call starts with the button up
        // and counts as a new press.
        input->scripted().PadButtonDown(b);
        Frame();
        input->scripted().PadButtonUp(b);
        Frame();
    }
    // Tabs from the start until the named widget has the focus.
    void TabTo(const std::string& name)
    {
        // A full round is 14 stops: five in the grid, eight rows and the scroll bar. Twenty tries
        // cover that and one or two added widgets, and still end when the name is never reached.
        for (int i = 0; i < 20 && Focused() != name; ++i)
            Key(KeyCode::Tab);
        // A fatal assertion returns only from this function, which must therefore return void; the
        // calling test carries on after it.
        ASSERT_EQ(Focused(), name);
    }
    RectTransform& Rect(const char* name) { return *RectTransform::Of(*GameObject::Find(name)); }

    InputField* field = nullptr;
    ScrollRect* scroll = nullptr;
    GameObject* dialog = nullptr;
    // Reading a missing name with [] adds it with a count of 0, so checks on empty() or size()
    // must come before other names are looked up.
    std::map<std::string, int> presses;
};
} // namespace

TEST(FocusNavigator, TabStepsInDrawingOrderOverEnabledShownWidgetsAndWraps)
{
    FocusScreen s;
    EXPECT_EQ(s.Focused(), "");
    std::vector<std::string> order;
    // Nine steps take in the five enabled grid widgets and four rows. Row3 is the first row out of
    // sight, so it shows that hidden rows are not passed over.
    for (int i = 0; i < 9; ++i) {
        s.Key(KeyCode::Tab);
        order.push_back(s.Focused());
    }
    // Not the disabled button nor the closed dialog; the rows out of sight count, their list
    // scrolls.
    const std::vector<std::string> expected{"Left", "Middle", "Right", "Low", "Field",
                                            "Row0", "Row1",   "Row2",  "Row3"};
    EXPECT_EQ(order, expected);
    s.Key(KeyCode::Tab, true);
    EXPECT_EQ(s.Focused(), "Row2");
    // From Row2 the three steps back are Row1, Row0 and Field.
    s.Key(KeyCode::Tab, true);
    s.Key(KeyCode::Tab, true);
    s.Key(KeyCode::Tab, true);
    EXPECT_EQ(s.Focused(), "Field") << "Shift+Tab goes back the same way";
}

TEST(FocusNavigator, TabWrapsFromTheLastToTheFirst)
{
    FocusScreen s;
    s.Key(KeyCode::Tab, true);
    EXPECT_EQ(s.Focused(), "Scrollbar")
        << "Shift+Tab from nowhere starts at the end: the list's bar";
    s.Key(KeyCode::Tab, true);
    EXPECT_EQ(s.Focused(), "Row7");
    s.Key(KeyCode::Tab);
    s.Key(KeyCode::Tab);
    EXPECT_EQ(s.Focused(), "Left");
}

TEST(FocusNavigator, ArrowsGoToTheNearestWidgetThatWay)
{
    struct Case {
        const char* from;
        KeyCode key;
        const char* to;
    };
    // Middle with Down shows that distance alone does not decide: Low and Field are only 300 lower
    // but 600 to the side, while Row0 is further down in the same column and wins.
    const Case cases[] = {
        {"Left", KeyCode::Right, "Middle"},
        {"Middle", KeyCode::Right, "Right"},
        {"Right", KeyCode::Right, "Right"}, // nothing further: it stays
        {"Left", KeyCode::Down, "Low"},
        {"Middle", KeyCode::Down, "Row0"}, // past the disabled one
        {"Low", KeyCode::Right, "Field"},
        {"Low", KeyCode::Up, "Left"},
        {"Row0", KeyCode::Up, "Middle"},
        {"Row0", KeyCode::Down, "Row1"},
    };
    for (const Case& c : cases) {
        // A new screen for each case, so that neither the focus nor the list's scroll position
        // carries over.
        FocusScreen s;
        s.TabTo(c.from);
        if (std::string(c.from) == "Field") s.Key(KeyCode::Return); // stop typing first
        s.Key(c.key);
        EXPECT_EQ(s.Focused(), c.to) << "from " << c.from;
    }
}

TEST(FocusNavigator, EnterAndSpacePressTheFocusedButtonOnlyOnce)
{
    FocusScreen s;
    s.Key(KeyCode::Return);
    EXPECT_TRUE(s.presses.empty()) << "with no focus on the screen, Enter presses nothing";
    s.Key(KeyCode::Tab);
    s.Key(KeyCode::Return);
    EXPECT_EQ(s.presses["Left"], 1);
    s.Key(KeyCode::Space);
    EXPECT_EQ(s.presses["Left"], 2);
    // Driven by hand because Key() lets go within the same frame, and this needs the key held over
    // several.
    s.input->scripted().KeyDown(KeyCode::Return);
    s.Frame(5); // held, no repeat
    s.input->scripted().KeyUp(KeyCode::Return);
    s.Frame();
    EXPECT_EQ(s.presses["Left"], 3);
    // One entry in the map means that no other button was pressed at any point.
    EXPECT_EQ(s.presses.size(), 1u);
}

TEST(FocusNavigator, TheRingShowsAroundTheFocusAndHidesAtAMousePress)
{
    FocusScreen s;
    s.Key(KeyCode::Tab);
    s.Key(KeyCode::Tab);
    ASSERT_TRUE(s.keys().ringShown());
    // The pointer is used again after the click: the ring is hidden by switching its object off,
    // not by destroying it.
    GameObject* ringObject = GameObject::Find("FocusRing");
    ASSERT_NE(ringObject, nullptr);
    EXPECT_TRUE(ringObject->activeInHierarchy());
    // Around "Middle", a little larger, on top of the canvas.
    const Vector2 ringCentre = UiScene::CentreOf(*RectTransform::Of(*ringObject));
    const Vector2 middle = UiScene::CentreOf(s.Rect("Middle"));
    EXPECT_NEAR(ringCentre.x, middle.x, 1);
    EXPECT_NEAR(ringCentre.y, middle.y, 1);
    Vector3 ring[4], widget[4];
    RectTransform::Of(*ringObject)->GetWorldCorners(ring);
    s.Rect("Middle").GetWorldCorners(widget);
    // Corners 0 and 2 are diagonally opposite, so their difference in x is the width.
    EXPECT_GT(ring[2].x - ring[0].x, widget[2].x - widget[0].x);
    // The last child of the root is drawn last and so lies over every widget, which is why the
    // ring must let clicks through.
    EXPECT_EQ(ringObject->transform().GetSiblingIndex(),
              static_cast<int>(s.root()->childCount()) - 1);
    // The ring takes no hits: a click on the widget still presses it.
    s.Click(UiScene::CentreOf(s.Rect("Middle")));
    EXPECT_EQ(s.presses["Middle"], 1);
    EXPECT_FALSE(s.keys().ringShown());
    EXPECT_FALSE(ringObject->activeInHierarchy());
    s.Key(KeyCode::Return);
    EXPECT_EQ(s.presses["Middle"], 1) << "after the mouse, Enter presses nothing unseen";
}

TEST(FocusNavigator, ADialogTakesTheFocusKeepsItAndGivesItBack)
{
    FocusScreen s;
    s.TabTo("Right");
    s.dialog->SetActive(true);
    s.Frame();
    EXPECT_EQ(s.Focused(), "No") << "the dialog's own first choice";
    // With two buttons, five steps pass each of them more than once, so a Tab that escaped to the
    // screen behind would show up.
    for (int i = 0; i < 5; ++i) {
        s.Key(KeyCode::Tab);
        EXPECT_TRUE(s.Focused() == "Yes" || s.Focused() == "No") << s.Focused();
    }
    // Both buttons are at the same height, so Down has no target in the dialog and must not find a
    // row behind it. Left then ends on Yes from either button.
    s.Key(KeyCode::Down);
    s.Key(KeyCode::Left);
    EXPECT_EQ(s.Focused(), "Yes");
    s.Key(KeyCode::Return);
    EXPECT_EQ(s.presses["Yes"], 1);
    EXPECT_EQ(s.presses["Right"], 0);
    s.dialog->SetActive(false);
    s.Frame();
    EXPECT_EQ(s.Focused(), "Right") << "back where it was before the dialog";
}

TEST(FocusNavigator, ADialogAnswersEnterEvenWhenTheMouseWasUsed)
{
    FocusScreen s;
    s.Click(UiScene::CentreOf(s.Rect("Left")));
    s.dialog->SetActive(true);
    s.Frame();
    // The ring stays hidden, yet Enter works: an open dialog is the exception to the rule that
    // Enter presses nothing after the mouse was used.
    EXPECT_FALSE(s.keys().ringShown());
    s.Key(KeyCode::Return);
    EXPECT_EQ(s.presses["No"], 1);
}

TEST(FocusNavigator, ATextFieldTakesTypingUntilTabLeavesIt)
{
    FocusScreen s;
    s.TabTo("Field");
    EXPECT_TRUE(s.field->isFocused()) << "Tab into a field starts typing";
    // Type() runs no frame itself; the text is taken in during the frame of the next Key(). The
    // Space key must neither add a second blank nor press anything, hence exactly "Ann B".
    s.input->scripted().Type("Ann ");
    s.Key(KeyCode::Space);
    s.input->scripted().Type("B");
    s.Key(KeyCode::Left);
    s.Key(KeyCode::Right);
    EXPECT_EQ(s.field->text(), "Ann B");
    EXPECT_EQ(s.Focused(), "Field") << "Left and Right move the caret, not the focus";
    s.Key(KeyCode::Tab);
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_EQ(s.Focused(), "Row0");
    // Enter on a field that is not typing starts it again.
    s.Key(KeyCode::Tab, true);
    // Going back into the field with Shift+Tab has started the typing again, so this first Enter
    // ends it and the second one resumes it.
    s.Key(KeyCode::Return);
    EXPECT_FALSE(s.field->isFocused()) << "Enter ends the typing";
    EXPECT_EQ(s.Focused(), "Field");
    s.Key(KeyCode::Return);
    EXPECT_TRUE(s.field->isFocused());
}

TEST(FocusNavigator, TabLeavesAFieldTheMouseStartedTypingIn)
{
    FocusScreen s;
    s.Click(UiScene::CentreOf(s.Rect("Field")));
    ASSERT_TRUE(s.field->isFocused());
    // Tab goes on from the clicked field to Row0. Had the click left the navigator without a
    // place, the step would have begun at Left.
    s.Key(KeyCode::Tab);
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_EQ(s.Focused(), "Row0");
}

TEST(FocusNavigator, AListScrollsToTheWidgetTheFocusGoesTo)
{
    FocusScreen s;
    s.TabTo("Row0");
    for (int i = 0; i < 7; ++i)
        s.Key(KeyCode::Down);
    EXPECT_EQ(s.Focused(), "Row7");
    s.Frame();
    ::Rect view, row;
    ASSERT_TRUE(UiSnapshot::ScreenRectOf(*RectTransform::Of(s.scroll->gameObject()), view));
    ASSERT_TRUE(UiSnapshot::ScreenRectOf(s.Rect("Row7"), row));
    // Half a pixel of slack allows for rounding in the scrolled position.
    EXPECT_GE(row.yMin(), view.yMin() - 0.5f);
    EXPECT_LE(row.yMax(), view.yMax() + 0.5f);
    EXPECT_LT(s.scroll->verticalNormalizedPosition(), 0.05f) << "scrolled to the end";
}

TEST(FocusNavigator, APadMovesWithItsCrossAndStickAndPressesWithA)
{
    FocusScreen s;
    s.input->scripted().PadAdded(7);
    s.Frame();
    s.Pad(PadButton::DpadRight);
    EXPECT_EQ(s.Focused(), "Left") << "the first move puts the focus on the screen";
    s.Pad(PadButton::DpadRight);
    EXPECT_EQ(s.Focused(), "Middle");
    s.Pad(PadButton::A);
    EXPECT_EQ(s.presses["Middle"], 1);
    // The stick leans right and stays: one move at once, then repeats after a pause.
    s.input->scripted().PadAxis(PadAxis::LeftX, 0.9f);
    s.Frame();
    EXPECT_EQ(s.Focused(), "Right");
    // The stick goes back to the middle on this axis before the other is tried, or its repeat
    // would keep moving the focus.
    s.input->scripted().PadAxis(PadAxis::LeftX, 0);
    s.input->scripted().PadAxis(PadAxis::LeftY, -0.3f); // inside the push it needs
    s.Frame(40);
    EXPECT_EQ(s.Focused(), "Right");
    // Negative is down on this axis: from Right to Field, straight below.
    s.input->scripted().PadAxis(PadAxis::LeftY, -1);
    s.Frame();
    EXPECT_EQ(s.Focused(), "Field");
    s.input->scripted().PadAxis(PadAxis::LeftY, 0);
    s.Frame();
    s.input->scripted().PadAxis(PadAxis::LeftX, -1);
    // Turns the delay from seconds into frames at 60 a second, with two more so that the first
    // repeat surely falls inside the wait.
    const int framesToRepeat = static_cast<int>(FocusNavigator::REPEAT_DELAY * 60) + 2;
    s.Frame(framesToRepeat);
    EXPECT_EQ(s.Focused(), "Low") << "past the disabled one at once; the repeat finds no more";
    s.input->scripted().PadAxis(PadAxis::LeftX, 0);
    s.Frame();
}

TEST(FocusNavigator, AListsScrollBarScrollsWithTheArrowsAlongIt)
{
    FocusScreen s;
    s.TabTo("Scrollbar"); // past every row: the list is at its end
    ASSERT_LT(s.scroll->verticalNormalizedPosition(), 0.05f);
    // Along the bar the arrow scrolls and the focus stays. The list can travel 640 - 240 = 400, so
    // going from below 0.05 to above 0.3 is over 100, more than one row.
    s.Key(KeyCode::Up);
    EXPECT_EQ(s.Focused(), "Scrollbar");
    s.Frame();
    EXPECT_GT(s.scroll->verticalNormalizedPosition(), 0.3f);
    s.Key(KeyCode::Left);
    EXPECT_NE(s.Focused(), "Scrollbar") << "across the bar, on to a widget";
}

TEST(FocusNavigator, ASliderMovesWithLeftAndRight)
{
    FocusScreen s;
    // Created last, so Tab reaches it after the scroll bar, as the fifteenth stop and still within
    // TabTo's limit.
    Slider* slider = UiBuilder::CreateSlider(s.root(), "Volume",
                                             UiPlacement::At({0.5f, 0.5f}, {0, -150}, {600, 60}));
    slider->SetValue(0.5f);
    s.Frame();
    s.TabTo("Volume");
    // Each press is a step of 0.1: 0.5 to 0.6, then back over 0.5 to 0.4. Starting in the middle
    // leaves room both ways.
    s.Key(KeyCode::Right);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
    s.Key(KeyCode::Left);
    s.Key(KeyCode::Left);
    EXPECT_NEAR(slider->value(), 0.4f, 1e-4f);
    EXPECT_EQ(s.Focused(), "Volume");
    s.Key(KeyCode::Up);
    EXPECT_NE(s.Focused(), "Volume");
}

TEST(FocusNavigator, AWidgetThatGoesAwayTakesTheFocusWithIt)
{
    FocusScreen s;
    s.TabTo("Middle");
    GameObject::Find("Middle")->SetActive(false);
    s.Frame();
    // The focus is dropped, not handed to a neighbour; only the next arrow key places it again.
    EXPECT_EQ(s.Focused(), "");
    EXPECT_FALSE(s.keys().ringShown());
    s.Key(KeyCode::Down);
    EXPECT_NE(s.Focused(), "") << "an arrow puts it back near where it was";
}

TEST(FocusNavigator, TheFocusComesBackToAWidgetThatWasAwayAWhileOrGoesToTheNearest)
{
    FocusScreen s;
    s.TabTo("Middle");
    Button* middle = GameObject::Find("Middle")->GetComponent<Button>();
    middle->interactable = false; // as the dice button while the die rolls
    s.Frame();
    EXPECT_EQ(s.Focused(), "");
    // No key comes in between, so the navigator has to remember the widget it lost and take it up
    // again by itself.
    middle->interactable = true;
    s.Frame();
    EXPECT_EQ(s.Focused(), "Middle") << "back without a key";
    EXPECT_TRUE(s.keys().ringShown());

    // Unlike the disabled button, this one cannot return, so the focus must settle elsewhere
    // without a key. The middle pointer must not be used from here on.
    Object::Destroy(&middle->gameObject());
    s.Frame(2);
    EXPECT_NE(s.Focused(), "") << "a widget gone for good leaves the focus on another";
    EXPECT_TRUE(s.keys().ringShown());
}

// A new screen (a scene loaded) shows its focus from the start when the keys or the pad were in
// use on the last one, and none when the mouse was.
TEST(FocusNavigator, ANewScreenShowsItsFocusAtOnceWhenTheKeysWereInUse)
{
    struct Case {
        const char* lastUsed;
        bool shown;
    };
    for (const Case c : {Case{"keys", true}, Case{"mouse", false}}) {
        FocusScreen s;
        s.Key(KeyCode::Tab);
        // Both cases begin with Tab, so the ring was on before. The click lands in an empty
        // corner: it counts as use of the mouse but presses no widget.
        if (std::string(c.lastUsed) == "mouse") s.Click({5, 5});
        // Replacing the event system stands for loading a scene while the widgets stay. Which
        // device was used last must therefore outlive the old event system, and the frame in
        // between lets that one go before the new one is made.
        Object::Destroy(GameObject::Find("EventSystem"));
        s.Frame();
        UiBuilder::CreateEventSystem();
        s.Frame(2);
        EXPECT_EQ(s.keys().ringShown(), c.shown) << c.lastUsed;
        EXPECT_EQ(s.Focused() != "", c.shown) << c.lastUsed;
    }
}

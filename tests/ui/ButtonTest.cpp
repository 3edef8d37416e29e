/*
 * Sends scripted mouse and touch input through the event system and watches what the buttons do.
 * ButtonScene places two buttons 300 units apart and gives the first a scene action, which writes
 * to a log; the tests add their own actions and compare the log's text, which shows both which
 * actions ran and in what order. Input is queued first and takes effect when a frame runs.
 */
#include "UiScene.h"

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

#include <string>

namespace {

struct ButtonScene : UiScene {
    Button* button;
    Button* other;
    std::string log;
    ButtonScene() : UiScene(1280, 720, false)
    {
        button = UiBuilder::CreateButton(root(), "Button",
                                         UiPlacement::At({0.5f, 0.5f}, {0, 0}, {400, 120}), "Go");
        other = UiBuilder::CreateButton(root(), "Other",
                                        UiPlacement::At({0.5f, 0.5f}, {0, -300}, {400, 120}), "No");
        // The action captures this scene's address, so a ButtonScene has to stay where it was
        // built.
        button->onClick.AddPersistentListener([this] { log += "scene;"; });
    }
    Vector2 At(const Button* b) const { return CentreOf(*b->GetComponent<RectTransform>()); }
};

TEST(Button, CodeAddedActionsRunInOrderAfterTheScenesAndGoWithTheReset)
{
    ButtonScene s;
    s.button->onClick.AddListener([&] { s.log += "first;"; });
    s.button->onClick.AddListener([&] { s.log += "second;"; });
    s.Click(s.At(s.button));
    EXPECT_EQ(s.log, "scene;first;second;");
    s.button->onClick.RemoveAllListeners();
    s.log.clear();
    s.Click(s.At(s.button));
    EXPECT_EQ(s.log, "scene;") << "the scene's action stays";
    // Two separate lists are counted: the reset empties the one filled from code and leaves the
    // persistent one alone.
    EXPECT_EQ(s.button->onClick.persistentListenerCount(), 1);
    EXPECT_EQ(s.button->onClick.listenerCount(), 0);
}

TEST(Button, AnActionThatResetsTheListDoesNotCutTheClickShort)
{
    ButtonScene s;
    // Like a panel whose accept action closes it, and closing removes every added action.
    s.button->onClick.AddListener([&] {
        s.log += "close;";
        // Empties the list while the click is still going through it. The actions present when the
        // click began must all run, so "after;" still appears this time and is gone on the next
        // click.
        s.button->onClick.RemoveAllListeners();
    });
    s.button->onClick.AddListener([&] { s.log += "after;"; });
    s.Click(s.At(s.button));
    EXPECT_EQ(s.log, "scene;close;after;");
    s.log.clear();
    s.Click(s.At(s.button));
    EXPECT_EQ(s.log, "scene;");
}

TEST(Button, OneActionCanBeRemovedByItsId)
{
    ButtonScene s;
    auto id = s.button->onClick.AddListener([&] { s.log += "a;"; });
    s.button->onClick.AddListener([&] { s.log += "b;"; });
    s.button->onClick.RemoveListener(id);
    // Press triggers the button directly, without any pointer, and runs the same actions as a
    // click.
    s.button->Press();
    EXPECT_EQ(s.log, "scene;b;");
}

TEST(Button, NonInteractableOrSwitchedOffButtonIgnoresClicks)
{
    ButtonScene s;
    s.button->interactable = false;
    s.Click(s.At(s.button));
    // The direct route obeys the flag as well, so code cannot press a button that the player
    // cannot.
    s.button->Press();
    EXPECT_EQ(s.log, "");
    s.button->interactable = true;
    s.button->SetEnabled(false);
    s.Click(s.At(s.button));
    EXPECT_EQ(s.log, "");
    s.button->SetEnabled(true);
    s.Click(s.At(s.button));
    EXPECT_EQ(s.log, "scene;");
}

TEST(Button, AClickIsPressAndReleaseOnTheSameButton)
{
    ButtonScene s;
    std::string otherLog;
    s.other->onClick.AddListener([&] { otherLog += "other;"; });
    auto& in = s.input->scripted();
    // Pressed here, released on the other button: neither clicks.
    in.MouseMove(s.At(s.button));
    in.MouseDown(s.At(s.button));
    // A frame between the steps lets the event system see the press, the move and the release as
    // separate events.
    s.Frame();
    in.MouseMove(s.At(s.other));
    s.Frame();
    in.MouseUp(s.At(s.other));
    s.Frame();
    EXPECT_EQ(s.log, "");
    EXPECT_EQ(otherLog, "");
    // Pressed, dragged off and back on, released: a click.
    in.MouseDown(s.At(s.button));
    s.Frame();
    in.MouseMove({10, 10});
    s.Frame();
    in.MouseMove(s.At(s.button));
    // The move back and the release fall in the same frame, so the pointer's new position must
    // count before the release is judged.
    in.MouseUp(s.At(s.button));
    s.Frame();
    EXPECT_EQ(s.log, "scene;");
    // The label over the button takes no hits itself: a press on the caption is the button's.
    EXPECT_EQ(EventSystem::RaycastAll(s.At(s.button)).front().gameObject->name(), "Button");
}

TEST(Button, TouchDrivesItToo)
{
    ButtonScene s;
    auto& in = s.input->scripted();
    in.TouchDown(3, s.At(s.button));
    // The platform also makes a mouse press from the touch; it must not click a second time.
    in.MouseDown(s.At(s.button));
    s.Frame();
    in.TouchUp(3, s.At(s.button));
    in.MouseUp(s.At(s.button));
    s.Frame();
    // One more frame gives a late second click the chance to show up before the log is checked.
    s.Frame();
    EXPECT_EQ(s.log, "scene;");
}

TEST(Button, TintFollowsTheState)
{
    ButtonScene s;
    Image* face = s.button->GetComponent<Image>();
    // Without a fade the tint reaches its target within the frame, so exact colours can be
    // compared.
    s.button->colors.fadeDuration = 0;
    s.Frame();
    EXPECT_EQ(s.button->currentSelectionState(), SelectionState::Normal);
    EXPECT_EQ(face->tint(), s.button->colors.normalColor);
    s.input->scripted().MouseMove(s.At(s.button));
    s.Frame();
    EXPECT_EQ(s.button->currentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(face->tint(), s.button->colors.highlightedColor);
    s.input->scripted().MouseDown(s.At(s.button));
    s.Frame();
    EXPECT_EQ(s.button->currentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(face->tint(), s.button->colors.pressedColor);
    s.input->scripted().MouseUp(s.At(s.button));
    // The pointer is still over the button, so Disabled has to take precedence over Highlighted.
    s.button->interactable = false;
    s.Frame();
    EXPECT_EQ(s.button->currentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(face->tint(), s.button->colors.disabledColor);
    EXPECT_EQ(face->color, (Color{0.25f, 0.55f, 0.95f, 1}))
        << "the tint leaves the colour the game set";
}

} // namespace

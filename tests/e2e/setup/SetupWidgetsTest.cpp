// The small helpers the scenes bind to buttons: removing objects, toggling and re-parenting
// them, and switching buttons on and off.
#include "SetupScreenFixture.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "setup/DestroyObject.h"
#include "setup/EnableButton.h"
#include "setup/Toggle.h"

namespace {

// Calls the helper components' methods directly instead of clicking their buttons. The tests on
// SetupWidgetsTest use the whole setup screen, to see how removing an object affects the row count
// and the Continue button. Those on ToggleTest use a small scene of their own, whose callback
// creates the objects and hands them to the helpers through public fields. The pointers in that
// fixture are therefore usable only once the scene has loaded.
class SetupWidgetsTest : public SetupScreenFixture {};

TEST_F(SetupWidgetsTest, RemovingARowTakesItOutAtOnce)
{
    WriteSavedMatch();
    Open();
    AddRow("Ann");
    AddRow("Bob");
    GameObject& bob = Row(1);
    DestroyObject& remove = *InRow(1, "Remove").GetComponent<DestroyObject>();
    remove.DestroySelected();
    // Still there until the frame ends, but switched off: the screen counts one row.
    EXPECT_FALSE(bob.activeSelf());
    EXPECT_EQ(Rows().size(), 1u);
    // Removing a row switches Continue on although Ann's row is left; adding a row had switched it
    // off, as the next test checks.
    EXPECT_TRUE(ButtonNamed(SetupScreen::CONTINUE).interactable);
    Run();
    // After the frame Bob's row is really gone, so a search by name can only reach Ann's.
    EXPECT_EQ(GameObject::Find("PlayerRow"), &Row(0));
}

TEST_F(SetupWidgetsTest, RemovingSomethingElseLeavesTheScreenAlone)
{
    WriteSavedMatch();
    Open();
    AddRow("Ann");
    ASSERT_FALSE(ButtonNamed(SetupScreen::CONTINUE).interactable);
    GameObject* other = GameObject::Create("Sticker");
    auto* remover = GameObject::Create("StickerRemover")->AddComponent<DestroyObject>();
    remover->obj = other;
    Run(); // its first frame: it learns what it removes
    remover->DestroySelected();
    Run();
    EXPECT_EQ(GameObject::Find("Sticker"), nullptr);
    EXPECT_FALSE(ButtonNamed(SetupScreen::CONTINUE).interactable);

    // Pressed again once the object is gone: only the log line.
    Log::Clear();
    // The log was emptied just before, so the message can only come from this second call.
    remover->DestroySelected();
    EXPECT_TRUE(Log::Contains("StickerRemover doesn't have object to destroy!"));
    EXPECT_EQ(Rows().size(), 1u);
}

// A bare canvas for the toggles and button switches.
class ToggleTest : public ::testing::Test {
  protected:
    // The callback builds the scene during LoadSceneNow; the frame after it gives the new
    // components their first update before a test calls them.
    void SetUp() override
    {
        Log::SetEcho(false);
        SceneManager::Register("Widgets", [this] {
            canvas = UiBuilder::CreateCanvas("Canvas");
            canvas->gameObject().SetTag("MainCanvas");
            holder = UiBuilder::CreateRect(&canvas->transform(), "Holder", UiPlacement::Stretch());
            // The offset of 120, -40 is there to be lost: ParentTo must bring the position to 0,
            // 0, which a target already at its anchors couldn't show.
            target = UiBuilder::CreateRect(&holder->transform(), "Target",
                                           UiPlacement::At({0.5f, 0.5f}, {120, -40}, {50, 50}));
            toggle = GameObject::Create("Toggle")->AddComponent<Toggle>();
            toggle->toggleObject = &target->gameObject();
            toggle->parentObject = &canvas->gameObject();
            button = UiBuilder::CreateButton(&canvas->transform(), "Button",
                                             UiPlacement::At({0.5f, 0.5f}, {0, 0}, {100, 50}), "b");
            enable = button->gameObject().AddComponent<EnableButton>();
            enable->button = button;
        });
        engine.LoadSceneNow("Widgets");
        engine.RunFrame();
    }

    // A fixed step of 1/60 second makes frames equally long whatever the machine's speed.
    Engine engine{Engine::Settings{.fixedFrameSeconds = 1.0f / 60}};
    // These only point at objects the scene callback creates, and are null until it has run.
    Canvas* canvas = nullptr;
    RectTransform* holder = nullptr;
    RectTransform* target = nullptr;
    Toggle* toggle = nullptr;
    Button* button = nullptr;
    EnableButton* enable = nullptr;
};

TEST_F(ToggleTest, FlipsTheObjectsOwnSwitch)
{
    // With the parent off, activeInHierarchy stays false through both flips, so only activeSelf
    // can show them.
    holder->gameObject().SetActive(false);
    toggle->ToggleObject();
    EXPECT_FALSE(target->gameObject().activeSelf());
    EXPECT_FALSE(target->gameObject().activeInHierarchy());
    toggle->ToggleObject();
    EXPECT_TRUE(target->gameObject().activeSelf());
    EXPECT_FALSE(target->gameObject().activeInHierarchy()); // its parent is still off
    holder->gameObject().SetActive(true);
    EXPECT_TRUE(target->gameObject().activeInHierarchy());
}

TEST_F(ToggleTest, ParentToMovesUnderTheParentAtItsAnchors)
{
    toggle->ParentTo();
    EXPECT_EQ(target->transform().parent(), &canvas->transform());
    EXPECT_EQ(target->anchoredPosition(), (Vector2{0, 0}));
    const Vector3 placed = target->transform().position();
    // A second call with the target already in place must not shift it.
    toggle->ParentTo();
    EXPECT_EQ(target->transform().parent(), &canvas->transform());
    EXPECT_EQ(target->transform().position(), placed);

    // MainCanvas is the tag set in SetUp; the object's name is Canvas.
    toggle->ParentTo(std::string_view("MainCanvas"));
    EXPECT_EQ(target->transform().parent(), &canvas->transform());
}

TEST_F(ToggleTest, EnableButtonSetsAndFlipsInteractable)
{
    enable->Enable(false);
    EXPECT_FALSE(button->interactable);
    enable->Toggle();
    EXPECT_TRUE(button->interactable);
    enable->Toggle();
    EXPECT_FALSE(button->interactable);
    enable->Enable(true);
    EXPECT_TRUE(button->interactable);
}

} // namespace

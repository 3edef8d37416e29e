/*
 * Drives a text field through scripted clicks, typing and key presses, then checks its text,
 * caret, label, focus and listener calls. Each test builds its own FieldScene, which holds one
 * field and records the values the field reports. Input is queued first and takes effect when a
 * frame runs, so the helpers end in a frame before anything is checked. Focus has to come first,
 * because typing into an unfocused field leaves it empty.
 */
#include "UiScene.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <functional>

namespace {

struct FieldScene : UiScene {
    InputField* field;
    std::vector<std::string> changes;
    FieldScene() : UiScene(1280, 720, false)
    {
        field = UiBuilder::CreateInputField(
            root(), "Name", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {800, 100}), "Name");
        // The listener keeps a pointer to this scene, so the scene must stay where it was built
        // while the field can still report changes.
        field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
    }
    void Focus() { Click(CentreOf(*field->GetComponent<RectTransform>())); }
    void Type(std::string_view text)
    {
        input->scripted().Type(text);
        Frame();
    }
    void Key(KeyCode k, int times = 1)
    {
        // Down and up are queued together, then a frame runs, so two presses of Left are handled
        // in two separate frames.
        for (int i = 0; i < times; ++i) {
            input->scripted().KeyDown(k);
            input->scripted().KeyUp(k);
            Frame();
        }
    }
};

TEST(InputField, TakesFocusOnPressAndAsksForTextInput)
{
    FieldScene s;
    EXPECT_FALSE(s.field->isFocused());
    s.Type("ignored");
    EXPECT_EQ(s.field->text(), "") << "typing without focus does nothing";
    s.Focus();
    EXPECT_TRUE(s.field->isFocused());
    EXPECT_TRUE(Input::textInputActive()) << "a touch device shows its keyboard";
    // The field is centred and far from this corner, so the click lands outside it.
    s.Click({5, 5});
    EXPECT_FALSE(s.field->isFocused()) << "a press elsewhere takes the focus away";
    EXPECT_FALSE(Input::textInputActive());
}

TEST(InputField, EditsPolishRussianAndEmojiByWholeCodePoints)
{
    struct Case {
        const char* what;
        std::string typed;
        std::function<void(FieldScene&)> keys;
        std::string expected;
        // A byte offset into the UTF-8 text, not a count of letters. In "Съешь" each letter takes
        // two bytes: two steps left from 10 give 6, and Delete then removes "ш" while the caret
        // stays at 6.
        size_t caret;
    } cases[] = {
        {"polish typed", "Zażółć", [](FieldScene&) {}, "Zażółć", std::string("Zażółć").size()},
        {"backspace removes ć, not half of it", "Zażółć",
         [](FieldScene& s) { s.Key(KeyCode::Backspace); }, "Zażół", std::string("Zażół").size()},
        {"russian: left twice, delete", "Съешь",
         [](FieldScene& s) {
             s.Key(KeyCode::Left, 2);
             s.Key(KeyCode::Delete);
         },
         "Съеь", std::string("Съе").size()},
        {"emoji backspace takes all four bytes", "gra 🎲",
         [](FieldScene& s) { s.Key(KeyCode::Backspace); }, "gra ", 4},
        {"home then type", "ёж",
         [](FieldScene& s) {
             s.Key(KeyCode::Home);
             s.Type("Ł");
         },
         "Łёж", std::string("Ł").size()},
        {"end after moving", "żuk",
         [](FieldScene& s) {
             s.Key(KeyCode::Home);
             s.Key(KeyCode::Right);
             s.Type("🙂");
             s.Key(KeyCode::End);
             s.Type("!");
         },
         "ż🙂uk!", std::string("ż🙂uk!").size()},
        {"delete at the end does nothing", "ą", [](FieldScene& s) { s.Key(KeyCode::Delete); }, "ą",
         2},
        {"backspace at the start does nothing", "ą",
         [](FieldScene& s) {
             s.Key(KeyCode::Home);
             s.Key(KeyCode::Backspace);
         },
         "ą", 0},
        {"line breaks and tabs are not typed", "a\tb\nc", [](FieldScene&) {}, "abc", 3},
        {"invalid bytes become marks", "a\xC5z", [](FieldScene&) {}, "a\xEF\xBF\xBDz", 5},
    };
    // A new scene for each case keeps text, caret and focus from leaking into the next one.
    for (const Case& c : cases) {
        FieldScene s;
        s.Focus();
        s.Type(c.typed);
        c.keys(s);
        EXPECT_EQ(s.field->text(), c.expected) << c.what;
        EXPECT_EQ(s.field->caretPosition(), c.caret) << c.what;
        EXPECT_EQ(s.field->textComponent->text, c.expected)
            << c.what << ": the label shows the text";
    }
}

TEST(InputField, CharacterLimitCountsCodePoints)
{
    FieldScene s;
    s.field->characterLimit = 5;
    s.Focus();
    s.Type("Łódź");
    // "Łódź" is four code points in seven bytes, so a limit of 5 admits one die of four bytes and
    // drops the other two.
    s.Type("🎲🎲🎲");
    EXPECT_EQ(s.field->text(), "Łódź🎲") << "one more character fits, whatever its size in bytes";
    s.Type("x");
    EXPECT_EQ(s.field->text(), "Łódź🎲");
    s.Key(KeyCode::Backspace);
    s.Type("Жx");
    EXPECT_EQ(s.field->text(), "ŁódźЖ");
    s.field->SetText("Привет, мир");
    EXPECT_EQ(s.field->text(), "Приве") << "code sets are cut to the limit too";
}

TEST(InputField, NotifiesEveryChangeAndShowsThePlaceholderWhileEmpty)
{
    FieldScene s;
    Graphic* hint = s.field->placeholder.get();
    EXPECT_TRUE(hint->enabled());
    s.Focus();
    s.Type("Ą");
    EXPECT_FALSE(hint->enabled());
    s.Key(KeyCode::Backspace);
    EXPECT_TRUE(hint->enabled());
    s.Key(KeyCode::Backspace); // nothing left to remove: no notification
    // Two entries for three key actions: the typed letter and the removal that emptied the field.
    EXPECT_EQ(s.changes, (std::vector<std::string>{"Ą", ""}));
    std::string ended;
    // The added dot proves that the listener ran, since an empty text would otherwise look like
    // the initial value.
    s.field->onEndEdit.AddListener([&](const std::string& v) { ended = v + "."; });
    s.Type("Ola");
    s.Key(KeyCode::Return);
    EXPECT_EQ(ended, "Ola.");
    EXPECT_FALSE(s.field->isFocused());
}

TEST(InputField, NonInteractableFieldTakesNoFocus)
{
    FieldScene s;
    // Set before the click, so the press itself is what gets refused.
    s.field->interactable = false;
    s.Focus();
    EXPECT_FALSE(s.field->isFocused());
}

} // namespace

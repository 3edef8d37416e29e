// How to play from the setup screen: on the very first start its button is drawn to the eye and
// nothing opens unasked; once opened, the card shows its three pictures and lines in the
// language played, closes with its button or Back, and later starts leave the button quiet.
#include "MatchApp.h"

#include "platform/ui/DialogStack.h"
#include "platform/ui/Text.h"
#include "scenes/HowToPlayButton.h"
#include "scenes/HowToPlayCard.h"
#include "services/Lang.h"

namespace {

HowToPlayButton& HelpButton()
{
    return *GameObject::Find(HowToPlayButton::NAME)->GetComponent<HowToPlayButton>();
}

std::vector<std::string> CardLines()
{
    std::vector<std::string> lines;
    for (const char* key : {"HowToPress", "HowToSwipe", "HowToField"})
        if (GameObject* line = GameObject::Find(key))
            lines.push_back(line->GetComponent<Text>()->text);
    return lines;
}

TEST(HowToPlay, TheFirstStartDrawsTheEyeToItsButtonAndOpensNothingUnasked)
{
    TempFolder data;
    {
        MatchApp app(data);
        app.Frames(3);
        EXPECT_TRUE(HelpButton().calling());
        EXPECT_FALSE(DialogStack::AnyOpen()) << "nothing covers the setup screen unasked";
        HelpButton().button->Press();
        app.Frames(1);
        ASSERT_TRUE(DialogStack::Find(HowToPlayCard::NAME));
        EXPECT_FALSE(HelpButton().calling());
        app.input().KeyDown(KeyCode::Escape);
        app.Frames(1);
        app.input().KeyUp(KeyCode::Escape);
        app.Frames(1);
        EXPECT_FALSE(DialogStack::AnyOpen()) << "Back closes the card";
    }
    MatchApp again(data);
    again.Frames(3);
    EXPECT_FALSE(HelpButton().calling()) << "seen once is enough";
}

TEST(HowToPlay, TheCardSpeaksEachLanguage)
{
    TempFolder data;
    MatchApp app(data);
    app.Frames(2);
    HelpButton().button->Press();
    app.Frames(1);
    std::set<std::string> seen;
    for (const char* language : {"English", "Polish", "Russian"}) {
        Lang::instance->ChangeLanguage(language);
        app.Frames(1);
        std::vector<std::string> lines = CardLines();
        ASSERT_EQ(lines.size(), 3u) << language;
        EXPECT_EQ(lines[0], Lang::Phrase("HowToPress")) << language;
        for (const std::string& line : lines) {
            EXPECT_FALSE(line.empty()) << language;
            EXPECT_TRUE(seen.insert(line).second) << "'" << line << "' in two languages";
        }
    }
}

} // namespace

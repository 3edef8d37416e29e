// A name's letters used up: typing the sixteenth letter says that a name has at most sixteen,
// in the language played; fewer letters say nothing, and letters past the limit are not taken.
#include "SetupScreenFixture.h"

#include "platform/ui/InputField.h"
#include "scenes/NameLimitNote.h"

namespace {

class NameLimitTest : public SetupScreenFixture {};

TEST_F(NameLimitTest, TheLastLetterANameMayHaveSaysSo)
{
    Open();
    AddRow("Zbigniew Ignac");
    EXPECT_EQ(PopupText(), "") << "fourteen letters: nothing to say";
    Type("y"); // fifteen
    EXPECT_EQ(PopupText(), "");
    Type("ż"); // sixteen: the last one a name may have
    EXPECT_EQ(PopupText(), Phrase(NameLimitNote::PHRASE, {{"count", SetupScreen::NAME_LIMIT}}));
    EXPECT_EQ(PopupText(), "A name has at most 16 letters");
    Type("x");
    EXPECT_EQ(InRow(0, "Name").GetComponent<InputField>()->text(), "Zbigniew Ignacyż");
}

TEST_F(NameLimitTest, TheNoteSpeaksEachLanguageWithItsPluralForm)
{
    Open();
    for (const char* language : {"Polish", "Russian"}) {
        Lang::instance->ChangeLanguage(language);
        const std::string note = Phrase(NameLimitNote::PHRASE, {{"count", 16}});
        EXPECT_NE(note.find("16"), std::string::npos) << language;
        EXPECT_NE(note, Phrase(NameLimitNote::PHRASE, {{"count", 1}})) << language;
    }
}

} // namespace

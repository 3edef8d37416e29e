// The shipped dictionary: it parses, speaks every language with the same keys, and holds every
// phrase the code asks for by name.
#include "ServicesApp.h"

#include "platform/system/XmlDocument.h"
#include "services/Lang.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// These are the element names under the dictionary's root and also the names passed to
// ChangeLanguage, so a spelling here has to suit both.
const char* const LANGUAGES[] = {"Polish", "English", "Russian"};

// Keys the code asks for by name; scene labels add their own.
const char* const CODE_KEYS[] = {
    "QuitGame",
    "BackToMenu",
    "RateApp",
    "Throws",
    "YouThrew",
    "Wins",
    "FinishedOnPosition",
    "Done",
    "LetsGo",
    "RepeatThrow",
    "SaveOverwrite",
    "NeedMorePlayers",
    "EveryoneNeedsName",
    "WrongName",
    "NamesRepeat",
    "NoCamera",
};

// Loads the dictionary afresh for each test into language, then key, then text. A fatal failure in
// SetUp keeps the test body from running, so the tests can rely on every language element being
// there.
class ShippedDictionary : public ::testing::Test {
  protected:
    void SetUp() override
    {
        XmlDocument::Error error;
        ASSERT_TRUE(
            document.LoadFile(std::string(OMBRELUNE_SOURCE_ASSETS) + "/dictionary.xml", &error))
            << error.message << " at line " << error.line;
        for (const char* language : LANGUAGES) {
            const XmlNode* element = document.root()->child(language);
            ASSERT_NE(element, nullptr) << language;
            auto& table = phrases[language];
            for (const XmlNode& phrase : element->children()) {
                ASSERT_TRUE(phrase.hasAttribute("name")) << language << " line " << phrase.line();
                const std::string& key = phrase.attribute("name");
                // emplace keeps the first text and returns false for a repeated key. A plain
                // assignment would let the later phrase silently replace the earlier one.
                EXPECT_TRUE(table.emplace(key, phrase.text()).second)
                    << language << " repeats " << key << " at line " << phrase.line();
                EXPECT_TRUE(phrase.children().empty()) << language << " " << key << " holds markup";
            }
        }
    }

    XmlDocument document;
    std::map<std::string, std::map<std::string, std::string>> phrases;
};

// Set equality works both ways: a key missing from a language fails, and so does one that English
// lacks. English is compared with itself too, which does no harm.
TEST_F(ShippedDictionary, EveryLanguageHasTheSameKeys)
{
    std::set<std::string> english;
    for (const auto& [key, text] : phrases["English"])
        english.insert(key);
    for (const char* language : LANGUAGES) {
        std::set<std::string> keys;
        for (const auto& [key, text] : phrases[language])
            keys.insert(key);
        EXPECT_EQ(keys, english) << language;
    }
}

// Needed beside the comparison of key sets, which would still pass if a key were missing from all
// the languages at once.
TEST_F(ShippedDictionary, HoldsEveryKeyTheCodeAsksFor)
{
    for (const char* language : LANGUAGES)
        for (const char* key : CODE_KEYS)
            EXPECT_TRUE(phrases[language].count(key)) << language << " lacks " << key;
}

TEST_F(ShippedDictionary, NoPhraseIsBlank)
{
    // The search gives npos for an empty phrase as well as for one made only of spaces, tabs and
    // line breaks, so one check covers both.
    for (const auto& [language, table] : phrases)
        for (const auto& [key, text] : table)
            EXPECT_NE(text.find_first_not_of(" \t\n"), std::string::npos) << language << " " << key;
}

TEST_F(ShippedDictionary, PhrasesBetweenANameAndANumberKeepTheirBlanks)
{
    // Composed as name + phrase + place, with nothing between them.
    for (const char* language : LANGUAGES) {
        // A missing key would be added here as an empty string. The assertion comes before front()
        // and back() because both are undefined on an empty string.
        const std::string& text = phrases[language]["FinishedOnPosition"];
        ASSERT_FALSE(text.empty()) << language;
        EXPECT_EQ(text.front(), ' ') << language;
        EXPECT_EQ(text.back(), ' ') << language;
    }
}

TEST_F(ShippedDictionary, EachLanguageIsWrittenInItsOwnLetters)
{
    // A sign of a phrase left untranslated: Russian in Latin letters, Polish without its own.
    auto hasCyrillic = [](const std::string& s) {
        // In UTF-8 the Russian letters start with byte D0 or D1, so finding either is enough. One
        // Cyrillic letter passes the phrase; this doesn't prove that all of it is translated.
        return s.find("\xD0") != std::string::npos || s.find("\xD1") != std::string::npos;
    };
    for (const char* key : {"QuitGame", "BackToMenu", "Done", "RepeatThrow", "NoCamera"})
        EXPECT_TRUE(hasCyrillic(phrases["Russian"][key])) << key;
    // Compared whole, so losing the marks of ę, ż or ć fails.
    EXPECT_EQ(phrases["Polish"]["WrongName"], "Imię nie może zaczynać się od spacji!");
}

TEST_F(ShippedDictionary, RussianDashesAreEmDashesAfterANoBreakSpace)
{
    // The no-break space takes two bytes in UTF-8, so the check below steps back by its size in
    // bytes, not by one character. An ordinary space before the dash fails.
    const std::string enDash = "\u2013", emDash = "\u2014", noBreak = "\u00A0";
    for (const auto& [key, text] : phrases["Russian"]) {
        EXPECT_EQ(text.find(enDash), std::string::npos) << key << ": " << text;
        // One that opens a phrase follows a name the code joins with a no-break space.
        for (size_t at = text.find(emDash); at != std::string::npos; at = text.find(emDash, at + 1))
            EXPECT_TRUE(at == 0 || text.compare(at - noBreak.size(), noBreak.size(), noBreak) == 0)
                << key << ": " << text;
    }
}

} // namespace

// Every scene of the build, in every language: no label or field asks for a missing phrase.
namespace {

TEST(ShippedScenes, EveryPhraseTheScenesShowIsInEveryLanguage)
{
    DataFolder data;
    ServicesApp app(data);
    ASSERT_TRUE(app.opened);
    int scenes = SceneManager::sceneCountInBuildSettings();
    // With no scenes the loops below would pass without checking anything.
    ASSERT_GE(scenes, 1);
    for (const char* language : LANGUAGES) {
        // The language is switched before the scenes load, so each scene is built with it already
        // in force.
        Lang::instance->ChangeLanguage(language);
        for (int index = 0; index < scenes; ++index) {
            const std::string name = SceneManager::GetSceneByBuildIndex(index)->name;
            if (name == ServicesApp::BOARD) continue;
            // Cleared for each scene, so the count below belongs to this load and the message can
            // name the scene.
            Log::Clear();
            app.LoadAndSettle(name.c_str());
            EXPECT_EQ(LinesContaining("The specified string does not exist"), 0u)
                << language << " in " << name;
            // The shorter search text also catches the message about a missing language, and each
            // hit is printed so the failure names the key.
            for (const LogLine& line : Log::Lines())
                if (line.text.find("does not exist") != std::string::npos)
                    ADD_FAILURE() << line.text;
        }
    }
}

} // namespace

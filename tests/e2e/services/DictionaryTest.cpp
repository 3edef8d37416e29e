// The shipped dictionary: it parses, keeps its own rules (same keys and placeholders in every
// language, every plural form), holds every phrase the code asks for by name, and counts as each
// language's grammar does.
#include "ServicesApp.h"

#include "services/Dictionary.h"
#include "services/Lang.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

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
    "SwipeHint",
    "KeyThrowHint",
    "PadThrowHint",
};

class ShippedDictionary : public ::testing::Test {
  protected:
    void SetUp() override
    {
        std::ifstream file(std::string(OMBRELUNE_SOURCE_ASSETS) + "/dictionary.xml");
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        ASSERT_TRUE(dictionary.Parse(text.str(), &error)) << error;
        for (const char* name : LANGUAGES) {
            const DictionaryLanguage* language = dictionary.Find(name);
            ASSERT_NE(language, nullptr) << name;
            for (const auto& [key, phrase] : language->phrases)
                for (const auto& [category, form] : phrase.forms)
                    phrases[name][key + (category == "other" ? "" : "/" + category)] = form;
        }
    }

    // The text of a phrase in a language (a plain phrase's, or its "other" form).
    std::string Text(const char* language, const char* key) { return phrases[language][key]; }

    Dictionary dictionary;
    std::map<std::string, std::map<std::string, std::string>> phrases;
};

// Same keys, same placeholders, every plural form, every language with its code and own name.
TEST_F(ShippedDictionary, KeepsEveryRuleOfTheFile)
{
    for (const std::string& problem : dictionary.Check())
        ADD_FAILURE() << problem;
    EXPECT_EQ(dictionary.languages().size(), std::size(LANGUAGES));
}

TEST_F(ShippedDictionary, HoldsEveryKeyTheCodeAsksFor)
{
    for (const char* language : LANGUAGES)
        for (const char* key : CODE_KEYS)
            EXPECT_TRUE(dictionary.Find(language)->phrases.count(key))
                << language << " lacks " << key;
}

TEST_F(ShippedDictionary, NoPhraseIsBlank)
{
    for (const auto& [language, table] : phrases)
        for (const auto& [key, text] : table)
            EXPECT_NE(text.find_first_not_of(" \t\n"), std::string::npos) << language << " " << key;
}

// A number the game puts into a phrase picks its form: the die's pips, how far a field sends.
TEST_F(ShippedDictionary, EveryPhraseWithACountHasItsPluralForms)
{
    for (const DictionaryLanguage& language : dictionary.languages())
        for (const auto& [key, phrase] : language.phrases) {
            bool counted = false;
            for (const auto& [category, text] : phrase.forms)
                counted = counted || Dictionary::Placeholders(text).count("count");
            if (counted) {
                EXPECT_EQ(phrase.pluralBy, "count") << language.name << " " << key;
            }
        }
}

TEST_F(ShippedDictionary, PolishAndRussianCountAsTheirGrammarsDo)
{
    struct Case {
        const char* language;
        int count;
        const char* thrown;
        const char* moved;
    };
    const Case cases[] = {
        {"Polish", 1, "Wypadło 1 oczko", "Bagno! Brniesz 1 pole do tyłu."},
        {"Polish", 2, "Wypadły 2 oczka", "Bagno! Brniesz 2 pola do tyłu."},
        {"Polish", 5, "Wypadło 5 oczek", "Bagno! Brniesz 5 pól do tyłu."},
        {"Polish", 12, "Wypadło 12 oczek", "Bagno! Brniesz 12 pól do tyłu."},
        {"Polish", 22, "Wypadły 22 oczka", "Bagno! Brniesz 22 pola do tyłu."},
        {"Russian", 1, "Выпало 1 очко", "Болото! 1 клетку назад."},
        {"Russian", 3, "Выпало 3 очка", "Болото! 3 клетки назад."},
        {"Russian", 6, "Выпало 6 очков", "Болото! 6 клеток назад."},
        {"Russian", 11, "Выпало 11 очков", "Болото! 11 клеток назад."},
        {"Russian", 21, "Выпало 21 очко", "Болото! 21 клетку назад."},
        {"English", 1, "You rolled 1", "Swamp! Wade 1 field back."},
        {"English", 4, "You rolled 4", "Swamp! Wade 4 fields back."},
    };
    for (const Case& c : cases) {
        const DictionaryLanguage& language = *dictionary.Find(c.language);
        const PhraseArgs args{{"count", c.count}};
        EXPECT_EQ(Dictionary::Compose(language.phrases.at("YouThrew"), language, args), c.thrown);
        EXPECT_EQ(Dictionary::Compose(language.phrases.at("MoveSwamp"), language, args), c.moved);
    }
}

TEST_F(ShippedDictionary, EachLanguageIsWrittenInItsOwnLetters)
{
    // A sign of a phrase left untranslated: Russian in Latin letters, Polish without its own.
    auto hasCyrillic = [](const std::string& s) {
        return s.find("\xD0") != std::string::npos || s.find("\xD1") != std::string::npos;
    };
    for (const char* key : {"QuitGame", "BackToMenu", "Done", "RepeatThrow", "NoCamera"})
        EXPECT_TRUE(hasCyrillic(Text("Russian", key))) << key;
    EXPECT_EQ(Text("Polish", "WrongName"), "Imię nie może zaczynać się od spacji!");
}

TEST_F(ShippedDictionary, RussianDashesAreEmDashesAfterANoBreakSpace)
{
    const std::string enDash = "\u2013", emDash = "\u2014", noBreak = "\u00A0";
    for (const auto& [key, text] : phrases["Russian"]) {
        EXPECT_EQ(text.find(enDash), std::string::npos) << key << ": " << text;
        // One that follows a name keeps to the name's line with a no-break space.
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
    ASSERT_GE(scenes, 1);
    for (const char* language : LANGUAGES) {
        Lang::instance->ChangeLanguage(language);
        for (int index = 0; index < scenes; ++index) {
            const std::string name = SceneManager::GetSceneByBuildIndex(index)->name;
            if (name == ServicesApp::BOARD) continue;
            Log::Clear();
            app.LoadAndSettle(name.c_str());
            EXPECT_EQ(LinesContaining("The specified string does not exist"), 0u)
                << language << " in " << name;
            for (const LogLine& line : Log::Lines())
                if (line.text.find("does not exist") != std::string::npos)
                    ADD_FAILURE() << line.text;
        }
    }
}

} // namespace

// Localisation: which language a start loads, lookups, broken dictionaries, and the run-time
// switch that refreshes the labels of a real scene.
#include "ServicesApp.h"

#include "match/Field.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/Lang.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"
#include "services/TranslatedText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// "Gap" starts and ends with a blank and the English "Amp" holds an entity, so the tests can see
// whether blanks survive and entities are decoded. There is no French or German, which the
// fallback tests rely on.
const char* const SMALL_DICTIONARY = R"(<words>
  <!-- a comment between languages is fine -->
  <English><p name="Hello">Hello</p><p name="Gap"> is on place </p><p name="Amp">Tom &amp; Jerry</p></English>
  <Polish><p name="Hello">Cześć</p><p name="Gap"> jest na miejscu </p><p name="Amp">Tom i Jerry</p></Polish>
  <Russian><p name="Hello">Привет</p><p name="Gap"> на месте </p><p name="Amp">Том и Джерри</p></Russian>
</words>)";

// A bare engine with one Lang, woken with the given dictionary and start value.
class LangOnly {
  public:
    // The device language is overridden before the object wakes, since an automatic start reads it
    // then. The engine member already exists when this body runs.
    LangOnly(std::string dictionary, Language start, std::string device)
    {
        Log::SetEcho(false);
        Log::Clear();
        DeviceLanguage::SetOverride(std::move(device));
        // Holds back waking until the constructor ends, so Lang wakes with the dictionary and
        // start value assigned below. Without the scope it could wake before they are set.
        Engine::BuildScope scope;
        GameObject* go = GameObject::Create("App");
        lang = go->AddComponent<Lang>();
        lang->dictionary = std::move(dictionary);
        lang->languageSet = start;
    }
    // The override is static and would outlive this object, so it is reset for the tests that
    // follow.
    ~LangOnly() { DeviceLanguage::SetOverride({}); }
    Engine engine;
    Lang* lang = nullptr;
};

struct StartCase {
    const char* name;
    // AutoDetect leaves the choice to the device; a named language wins over it. With Polish here
    // and a Russian device, Polish is loaded.
    Language editorValue;
    const char* device;
    Language loaded;
    const char* hello;
    const char* infoLine; // "" when none is expected
};

// GoogleTest uses this for the parameter's text, and PrintToStringParamName turns that text into
// part of the test name. Names must therefore be unique and made of letters, digits and
// underscores.
void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class LanguageChoice : public ::testing::TestWithParam<StartCase> {};

TEST_P(LanguageChoice, LoadsTheExpectedPhrases)
{
    const StartCase c = GetParam();
    LangOnly env(SMALL_DICTIONARY, c.editorValue, c.device);
    // The object woke when the build scope closed.
    ASSERT_EQ(Lang::instance.get(), env.lang);
    // The start value is overwritten with the language really loaded, so AutoDetect doesn't
    // remain: on a French device it ends as English.
    EXPECT_EQ(env.lang->languageSet, c.loaded);
    EXPECT_EQ(env.lang->getString("Hello"), c.hello);
    size_t infoLines = LinesContaining("The specified language does not exist: ");
    // Tests the first character: an empty text ends at once and means that no such line may be
    // logged.
    if (*c.infoLine) {
        EXPECT_EQ(infoLines, 1u);
        EXPECT_TRUE(Log::Contains(c.infoLine, LogLevel::Info));
    } else {
        EXPECT_EQ(infoLines, 0u);
    }
}

// The first two rows set the editor value against a different device language, so each shows which
// one wins. The French and Unknown rows have no phrases of their own: they fall back to English
// and log one line at Info level, not as an error.
INSTANTIATE_TEST_SUITE_P(
    Starts, LanguageChoice,
    ::testing::Values(
        StartCase{"EditorPolishBeatsDevice", Language::Polish, "Russian", Language::Polish, "Cześć",
                  ""},
        StartCase{"EditorEnglish", Language::English, "Polish", Language::English, "Hello", ""},
        StartCase{"DeviceRussian", Language::AutoDetect, "Russian", Language::Russian, "Привет",
                  ""},
        StartCase{"DevicePolish", Language::AutoDetect, "Polish", Language::Polish, "Cześć", ""},
        StartCase{"DeviceFrench", Language::AutoDetect, "French", Language::English, "Hello",
                  "The specified language does not exist: French"},
        StartCase{"DeviceUnknown", Language::AutoDetect, "Unknown", Language::English, "Hello",
                  "The specified language does not exist: Unknown"}),
    ::testing::PrintToStringParamName());

TEST(Lang, MissingKeyReadsErrorAndNamesTheKey)
{
    LangOnly env(SMALL_DICTIONARY, Language::English, "English");
    // A missing key gives a visible text instead of an empty one, and the log names the key so the
    // phrase can be found.
    EXPECT_EQ(env.lang->getString("NoSuchKey"), "ERROR");
    EXPECT_TRUE(Log::Contains("The specified string does not exist: NoSuchKey", LogLevel::Error));
}

TEST(Lang, PhraseGoesThroughTheLiveDictionaryAndShowsTheKeyWithoutOne)
{
    {
        // The inner block ends the engine's life before the checks below it, which need a state
        // with no live Lang.
        LangOnly env(SMALL_DICTIONARY, Language::Polish, "English");
        EXPECT_EQ(Lang::Phrase("Hello"), "Cześć");
        EXPECT_EQ(Lang::Phrase("NoSuchKey"), "ERROR");
    }
    // No app object: the key itself, so a label is never blank.
    EXPECT_FALSE(Lang::instance);
    // Without a Lang the key comes back as it is; with one, an unknown key gives "ERROR". The two
    // cases must stay distinct.
    EXPECT_EQ(Lang::Phrase("Hello"), "Hello");
}

TEST(Lang, PhrasesKeepTheirBlanksAndDecodeEntities)
{
    LangOnly env(SMALL_DICTIONARY, Language::English, "English");
    EXPECT_EQ(env.lang->getString("Gap"), " is on place ");
    EXPECT_EQ(env.lang->getString("Amp"), "Tom & Jerry");
}

// The return value is the language loaded, not the one asked for: "German" gives English, and the
// phrases change with it.
TEST(Lang, SetLanguageReportsWhatItLoaded)
{
    LangOnly env(SMALL_DICTIONARY, Language::English, "English");
    EXPECT_EQ(env.lang->setLanguage("Russian"), Language::Russian);
    EXPECT_EQ(env.lang->getString("Hello"), "Привет");
    EXPECT_EQ(env.lang->setLanguage("German"), Language::English);
    EXPECT_EQ(env.lang->getString("Hello"), "Hello");
}

TEST(Lang, WithoutEnglishAMissingLanguageStopsWithOneErrorAndAnEmptyTable)
{
    // French is missing, and so is the English it would fall back to, which leaves the table
    // empty. Only Polish can be loaded from this dictionary.
    LangOnly env("<d><Polish><p name=\"Hello\">Cześć</p></Polish></d>", Language::AutoDetect,
                 "French");
    EXPECT_TRUE(env.lang->Strings.empty());
    EXPECT_EQ(LinesContaining("has no \"English\" phrases"), 1u);
    EXPECT_EQ(env.lang->getString("Hello"), "ERROR");
    // A later miss says nothing new about English.
    env.lang->setLanguage("German");
    EXPECT_EQ(LinesContaining("has no \"English\" phrases"), 1u);
    // The failed attempts don't spoil the dictionary: a language it does hold can still be loaded
    // afterwards.
    EXPECT_EQ(env.lang->setLanguage("Polish"), Language::Polish);
    EXPECT_EQ(env.lang->getString("Hello"), "Cześć");
}

TEST(Lang, ADictionaryThatDoesNotParseRunsOnEmpty)
{
    // The p element is never closed, so the whole document is rejected and even the readable
    // "Hello" is not used.
    LangOnly env("<d><English><p name=\"Hello\">Hello</English></d>", Language::English, "English");
    const auto& lines = Log::Lines();
    auto it = std::find_if(lines.begin(), lines.end(), [](const LogLine& l) {
        return l.level == LogLevel::Error &&
               l.text.find("The dictionary can't be read") != std::string::npos;
    });
    ASSERT_NE(it, lines.end());
    // The message must say where parsing stopped, so that the mistake can be found in a long
    // dictionary.
    EXPECT_NE(it->text.find("at offset "), std::string::npos) << it->text;
    EXPECT_TRUE(env.lang->Strings.empty());
    EXPECT_EQ(env.lang->getString("Hello"), "ERROR");
    // Polish would normally log a missing language here, and the lookup above a missing key. Both
    // stay silent once the dictionary itself has failed.
    env.lang->setLanguage("Polish");
    env.engine.RunFrames(2);
    // That one line is all: no lookup or language switch adds another.
    EXPECT_EQ(LinesContaining("The specified"), 0u);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& l) { return l.level == LogLevel::Error; }),
              1);
}

TEST(Lang, ASecondCopyRemovesItself)
{
    LangOnly env(SMALL_DICTIONARY, Language::Polish, "English");
    GameObject* copy = nullptr;
    {
        Engine::BuildScope scope;
        copy = GameObject::Create("Copy");
        Lang* second = copy->AddComponent<Lang>();
        second->dictionary = SMALL_DICTIONARY;
        // Set to Russian so that a takeover would show: the lookup at the end must still give the
        // Polish phrase of the first copy.
        second->languageSet = Language::Russian;
    }
    // The copy woke when the scope closed and is already marked for removal, before a frame has
    // run.
    EXPECT_TRUE(copy->isDestroyPending());
    env.engine.RunFrames(1);
    EXPECT_EQ(Lang::instance.get(), env.lang);
    EXPECT_EQ(env.lang->getString("Hello"), "Cześć");
}

TEST(Lang, ChangeLanguageRefreshesActiveLabelsAndFieldsAndSkipsHiddenOnes)
{
    LangOnly env(SMALL_DICTIONARY, Language::English, "English");
    // The Text is added before the callback runs, so a callback can hand it on, as the Field below
    // needs.
    auto labelled = [](const char* name, auto add) {
        GameObject* go = GameObject::Create(name);
        Text* text = go->AddComponent<Text>();
        add(*go, text);
        return text;
    };
    Text* shown =
        labelled("Label", [](GameObject& go, Text*) { go.AddComponent<TranslatedText>("Hello"); });
    Text* hidden =
        labelled("Hidden", [](GameObject& go, Text*) { go.AddComponent<TranslatedText>("Hello"); });
    // Hidden before the switch, so the label misses the refresh and has to catch up when it is
    // shown.
    hidden->gameObject().SetActive(false);
    // A field keeps its phrase and label itself and has no TranslatedText, so the switch must
    // reach both kinds.
    Text* field = labelled("Field (1)", [](GameObject& go, Text* text) {
        Field* f = go.AddComponent<Field>();
        f->fieldText = text;
        f->translationPhrase = "Hello";
    });
    env.engine.RunFrames(1); // fields take their label before the first frame
    EXPECT_EQ(shown->text, "Hello");
    EXPECT_EQ(field->text, "Hello");

    // No frame runs between the switch and the checks, so the labels have to change within the
    // call.
    env.lang->ChangeLanguage("Russian");
    EXPECT_EQ(env.lang->languageSet, Language::Russian);
    EXPECT_EQ(shown->text, "Привет");
    EXPECT_EQ(field->text, "Привет");
    EXPECT_NE(hidden->text, "Привет");
    // Activation alone brings the label up to date, again without a frame. Otherwise it would show
    // the old language for a moment.
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(hidden->text, "Привет");
}

// ---------------------------------------------------------------- the real scenes

Text* LabelOf(const char* objectName)
{
    // Gives null when no object has that name, so callers should check the result before reading
    // the text.
    GameObject* go = GameObject::Find(objectName);
    return go ? go->GetComponent<Text>() : nullptr;
}

TEST(LanguageButtons, SwitchEveryVisibleLabelAtOnceAndHiddenOnesCatchUp)
{
    DataFolder data;
    ServicesApp app(data);
    ASSERT_TRUE(app.opened);
    app.Frames(2);
    Text* tagline = LabelOf("Tagline");
    ASSERT_NE(tagline, nullptr);
    EXPECT_EQ(tagline->text, "A board game for the whole gang");
    // The label is the first child of the "Mute" button, so reordering the button's children would
    // break this lookup.
    Text* music =
        GameObject::Find("Mute")->transform().GetChild(0)->gameObject().GetComponent<Text>();
    EXPECT_EQ(music->text, "♪ Music: on");

    // Checked straight after the press. The music label holds a word and a state, and both must be
    // translated: "Music: on" becomes "Музыка: вкл."
    ButtonNamed("Russian")->Press();
    EXPECT_EQ(Lang::instance->languageSet, Language::Russian);
    EXPECT_EQ(tagline->text, "Настолка для всей компании");
    EXPECT_EQ(music->text, "♪ Музыка: вкл.");

    // The quit panel was hidden during the switch; shown, it speaks Russian too.
    app.PressBackKey();
    MessagePanel* quit = Overseer::instance->quitPanel.get();
    ASSERT_TRUE(quit && quit->gameObject().activeSelf());
    // The message and the button's label are separate texts, so each is checked for having caught
    // up.
    EXPECT_EQ(quit->message->text, "Выйти из игры?");
    Text* yes = quit->acceptButton->transform().GetChild(0)->gameObject().GetComponent<Text>();
    EXPECT_EQ(yes->text, "Да");
}

TEST(LanguageButtons, TheChoiceOutlivesASceneChangeAndTheNewSceneIsWired)
{
    DataFolder data;
    ServicesApp app(data);
    ASSERT_TRUE(app.opened);
    app.Frames(1);
    ButtonNamed("Polish")->Press();
    // The scene change must keep the Lang that holds the choice; starting over would bring back
    // the starting language.
    app.LoadAndSettle(ServicesApp::BOARD);
    ASSERT_EQ(SceneManager::GetActiveScene().name, ServicesApp::BOARD);
    // Looked up after the load, so this is the board scene's own label and not the menu's.
    Text* music =
        GameObject::Find("Mute")->transform().GetChild(0)->gameObject().GetComponent<Text>();
    EXPECT_EQ(music->text, "♪ Muzyka: wł.");

    // This button belongs to the new scene, so the press shows that it is wired to the Lang
    // carried over from the menu.
    ButtonNamed("English")->Press();
    EXPECT_EQ(Lang::instance->languageSet, Language::English);
    EXPECT_EQ(music->text, "♪ Music: on");
}

TEST(LanguageButtons, ARestartForgetsTheChoice)
{
    DataFolder data;
    {
        // The inner block ends the first app before the second starts. Both use the same data
        // folder, so a language saved there would be found again.
        ServicesApp app(data);
        ButtonNamed("Russian")->Press();
        app.Frames(1);
    }
    ServicesApp again(data);
    EXPECT_EQ(Lang::instance->languageSet, Language::English);
}

} // namespace

// Localisation: which language a start loads, lookups, broken dictionaries, and the run-time
// switch that refreshes the labels of a real scene.
#include "ServicesApp.h"

#include "match/Field.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/TextRasterizer.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/system/File.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/Lang.h"
#include "services/MessagePanel.h"
#include "services/OptionsTable.h"
#include "services/Overseer.h"
#include "services/TranslatedText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// These tests run the language service in two settings: a bare engine with one Lang and a small
// inline dictionary, and the whole program on a data folder of its own. In the bare setting Lang
// loads when the build scope closes, and the tests then compare looked-up phrases and count log
// lines. The log, the device language override, the fallback font list and Lang::instance are
// shared by the whole process, so a test leans on its fixture having set them before Lang wakes.
// The scene tests press real buttons and read the labels, the options file and the next start.
const char* const SMALL_DICTIONARY = R"(<words>
  <!-- a comment between languages is fine -->
  <English code="en" native="English" plural-one="i = 1 and v = 0"><p name="Hello">Hello</p><p name="Home">{name} is home! Place: {place}</p><p name="Amp">Tom &amp; Jerry</p><p name="Steps"><one>{count} step</one><other>{count} steps</other></p></English>
  <Polish code="pl" native="Polski" plural-one="i = 1 and v = 0" plural-few="v = 0 and i % 10 = 2..4 and i % 100 != 12..14" plural-many="v = 0 and i != 1 and i % 10 = 0..1 or v = 0 and i % 10 = 5..9 or v = 0 and i % 100 = 12..14"><p name="Hello">Cześć</p><p name="Home">{name} na mecie! Miejsce: {place}</p><p name="Amp">Tom i Jerry</p><p name="Steps"><one>{count} krok</one><few>{count} kroki</few><many>{count} kroków</many><other>{count} kroku</other></p></Polish>
  <Russian code="ru" native="Русский" plural-one="v = 0 and i % 10 = 1 and i % 100 != 11" plural-few="v = 0 and i % 10 = 2..4 and i % 100 != 12..14" plural-many="v = 0 and i % 10 = 0 or v = 0 and i % 10 = 5..9 or v = 0 and i % 100 = 11..14"><p name="Hello">Привет</p><p name="Home">{name} на финише! Место: {place}</p><p name="Amp">Том и Джерри</p></Russian>
</words>)";

// A bare engine with one Lang, woken with the given dictionary and start value.
class LangOnly {
  public:
    // The log is cleared and the device language set before Lang can wake, because the lines it
    // logs while loading are the ones the tests count.
    LangOnly(std::string dictionary, std::string start, std::string device)
    {
        Log::SetEcho(false);
        Log::Clear();
        DeviceLanguage::SetOverride(std::move(device));
        // Holds back waking until the constructor returns. Without it Lang could load before
        // dictionary and languageSet, assigned after AddComponent, had their values.
        Engine::BuildScope scope;
        GameObject* go = GameObject::Create("App");
        lang = go->AddComponent<Lang>();
        lang->dictionary = std::move(dictionary);
        lang->languageSet = std::move(start);
    }
    // The body of a destructor runs before the members go, so the override is dropped first and
    // the engine, with its Lang, second.
    ~LangOnly() { DeviceLanguage::SetOverride({}); }
    Engine engine;
    // Borrowed: the engine owns the component, so the pointer is good only as long as this fixture
    // lives.
    Lang* lang = nullptr;
};

// One start and its outcome. A set editorValue wins over device and may be a name or a code: "ru"
// on a Polish device loads Russian.
struct StartCase {
    const char* name;
    const char* editorValue; // "": the device's language
    const char* device;
    const char* loaded;
    const char* hello;
    const char* infoLine; // "" when none is expected
};

// GoogleTest finds this by argument type, and PrintToStringParamName turns its output into the
// test's suffix. Names in the table must therefore be unique and hold only letters, digits and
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
    // languageSet goes in as the request and comes out as the name of what was loaded: "ru"
    // becomes "Russian", and a French device ends up as "English".
    EXPECT_EQ(env.lang->languageSet, c.loaded);
    EXPECT_EQ(env.lang->getString("Hello"), c.hello);
    // Counting by the common prefix lets the rows without an expected line prove that no language
    // at all was reported, not just that one particular name is absent.
    size_t infoLines = LinesContaining("The specified language does not exist: ");
    if (*c.infoLine) {
        EXPECT_EQ(infoLines, 1u);
        EXPECT_TRUE(Log::Contains(c.infoLine, LogLevel::Info));
    } else {
        EXPECT_EQ(infoLines, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, LanguageChoice,
    ::testing::Values(StartCase{"EditorPolishBeatsDevice", "Polish", "Russian", "Polish", "Cześć",
                                ""},
                      StartCase{"EditorEnglish", "English", "Polish", "English", "Hello", ""},
                      StartCase{"EditorCode", "ru", "Polish", "Russian", "Привет", ""},
                      StartCase{"DeviceRussian", "", "Russian", "Russian", "Привет", ""},
                      StartCase{"DevicePolish", "", "Polish", "Polish", "Cześć", ""},
                      StartCase{"DeviceLocale", "", "pl_PL.UTF-8", "Polish", "Cześć", ""},
                      StartCase{"DeviceFrench", "", "French", "English", "Hello",
                                "The specified language does not exist: French"},
                      StartCase{"DeviceUnknown", "", "Unknown", "English", "Hello",
                                "The specified language does not exist: Unknown"}),
    ::testing::PrintToStringParamName());

TEST(Lang, AKeyNoLanguageHasShowsItselfAndIsNamedOnce)
{
    LangOnly env(SMALL_DICTIONARY, "English", "English");
    EXPECT_EQ(env.lang->getString("NoSuchKey"), "NoSuchKey");
    // The second lookup must give the key again but log nothing, so the count below stays at one
    // after two calls.
    EXPECT_EQ(env.lang->getString("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(LinesContaining("The specified string does not exist: NoSuchKey"), 1u);
}

TEST(Lang, APhraseALanguageLacksIsShownInEnglishAndNamedAtStart)
{
    // Russian has no "Steps": one line at start names it, and English fills the gap.
    LangOnly env(SMALL_DICTIONARY, "Russian", "English");
    EXPECT_EQ(LinesContaining("Russian has no phrase Steps: English is shown"), 1u);
    // English has plural-one only for i = 1, so a count of 3 takes the "other" form. The plural
    // form is chosen by English rules here, as the phrase is English.
    EXPECT_EQ(env.lang->getString("Steps", {{"count", 3}}), "3 steps");
    // The gap was already named at start, so a lookup filled from English must not also be
    // reported as a missing string.
    EXPECT_EQ(LinesContaining("does not exist"), 0u);
    EXPECT_EQ(LinesContaining("Dictionary: "), 1u) << "the rest of the file keeps the rules";
}

TEST(Lang, PhraseGoesThroughTheLiveDictionaryAndShowsTheKeyWithoutOne)
{
    {
        // The block limits the fixture's life. At its end the engine and its Lang are gone, which
        // the checks after it depend on.
        LangOnly env(SMALL_DICTIONARY, "Polish", "English");
        EXPECT_EQ(Lang::Phrase("Hello"), "Cześć");
        EXPECT_EQ(Lang::Phrase("Home", {{"name", "Ann"}, {"place", 2}}),
                  "Ann na mecie! Miejsce: 2");
    }
    // No app object: the key itself, so a label is never blank.
    EXPECT_FALSE(Lang::instance);
    EXPECT_EQ(Lang::Phrase("Hello"), "Hello");
}

TEST(Lang, PlaceholdersAndPluralFormsFollowTheCurrentLanguage)
{
    LangOnly env(SMALL_DICTIONARY, "English", "English");
    // The dictionary is XML, so the entity &amp; in the file must reach the label as a plain
    // ampersand.
    EXPECT_EQ(env.lang->getString("Amp"), "Tom & Jerry");
    EXPECT_EQ(env.lang->getString("Home", {{"name", "Ann"}, {"place", 1}}),
              "Ann is home! Place: 1");
    // A placeholder without a value stays as written.
    EXPECT_EQ(env.lang->getString("Home", {{"name", "Ann"}}), "Ann is home! Place: {place}");
    struct Case {
        const char* language;
        int count;
        const char* text;
    };
    // Polish rows sit on the edges of its rules. 22 gives 22 % 10 = 2 and 22 % 100 = 22, so "few";
    // 12 also ends in 2, but 12 % 100 lies in 12..14, so "many". 101 ends in 1 yet is not 1, which
    // is "many" as well, and only 1 itself is "one".
    const Case cases[] = {
        {"English", 1, "1 step"},    {"English", 2, "2 steps"},  {"English", 0, "0 steps"},
        {"Polish", 1, "1 krok"},     {"Polish", 2, "2 kroki"},   {"Polish", 5, "5 kroków"},
        {"Polish", 12, "12 kroków"}, {"Polish", 22, "22 kroki"}, {"Polish", 101, "101 kroków"},
    };
    for (const Case& c : cases) {
        // One Lang serves all rows, so the plural rules have to change together with the phrases
        // on each switch.
        env.lang->setLanguage(c.language);
        EXPECT_EQ(env.lang->getString("Steps", {{"count", c.count}}), c.text) << c.language;
    }
}

TEST(Lang, SetLanguageReportsWhatItLoaded)
{
    LangOnly env(SMALL_DICTIONARY, "English", "English");
    EXPECT_EQ(env.lang->setLanguage("Russian"), "Russian");
    EXPECT_EQ(env.lang->getString("Hello"), "Привет");
    // The return value names what was loaded, not what was asked for: German is not in the
    // dictionary, so English is loaded and reported.
    EXPECT_EQ(env.lang->setLanguage("German"), "English");
    EXPECT_EQ(env.lang->getString("Hello"), "Hello");
    // Codes match whatever their case: "PL" finds code="pl", and the answer is the language's
    // name.
    EXPECT_EQ(env.lang->setLanguage("PL"), "Polish");
}

TEST(Lang, WithoutEnglishAMissingLanguageLeavesAnEmptyTable)
{
    // The start value is blank, so the device's French is tried. It is missing, and this
    // dictionary has no English to fall back on either.
    LangOnly env(
        "<d><Polish code=\"pl\" native=\"Polski\"><p name=\"Hello\">Cześć</p></Polish></d>", "",
        "French");
    EXPECT_TRUE(env.lang->Strings.empty());
    EXPECT_EQ(LinesContaining("the dictionary has no English"), 1u);
    EXPECT_EQ(env.lang->getString("Hello"), "Hello");
    // An empty table is not final: the dictionary itself was read, so a switch to a language it
    // does have still works.
    EXPECT_EQ(env.lang->setLanguage("Polish"), "Polish");
    EXPECT_EQ(env.lang->getString("Hello"), "Cześć");
}

TEST(Lang, ALanguagesOwnFontDrawsTheLettersTheGamesFontLacks)
{
    {
        LangOnly env(R"(<d><English code="en" native="English"><p name="Hi">Hi</p></English>
            <Hebrew code="he" native="עברית" font="Hebrew.ttf"><p name="Hi">שלום</p></Hebrew>
            <Yiddish code="yi" native="ייִדיש" font="Hebrew.ttf"><p name="Hi">שלום</p></Yiddish>
            <Evil code="ev" native="Evil" font="../../etc/passwd"><p name="Hi">x</p></Evil></d>)",
                     "he", "English");
        // Hebrew and Yiddish name the same file, yet the list holds it once. The font given as a
        // path is left out of the list and gets the log line checked next.
        EXPECT_EQ(TextRasterizer::fallbackFonts(), std::vector<std::string>{"Hebrew.ttf"});
        EXPECT_EQ(LinesContaining("font names a file of the fonts folder, not a path"), 1u);
        EXPECT_EQ(env.lang->getString("Hi"), "שלום");
    }
    // The font list outlives a single Lang, so a start with a dictionary that names no fonts has
    // to leave it empty, not keep the Hebrew one.
    LangOnly plain(SMALL_DICTIONARY, "English", "English");
    EXPECT_TRUE(TextRasterizer::fallbackFonts().empty());
}

TEST(Lang, ADictionaryThatDoesNotParseRunsOnEmpty)
{
    // The p element is still open when English closes, so the XML is not well formed and the whole
    // dictionary is refused, not just this phrase.
    LangOnly env("<d><English><p name=\"Hello\">Hello</English></d>", "English", "English");
    const auto& lines = Log::Lines();
    auto it = std::find_if(lines.begin(), lines.end(), [](const LogLine& l) {
        return l.level == LogLevel::Error &&
               l.text.find("The dictionary can't be read") != std::string::npos;
    });
    // Stops the test here when no such line exists, since the next check reads through the
    // iterator.
    ASSERT_NE(it, lines.end());
    EXPECT_NE(it->text.find("at offset "), std::string::npos) << it->text;
    EXPECT_TRUE(env.lang->Strings.empty());
    EXPECT_EQ(env.lang->getString("Hello"), "Hello");
    // Neither this switch nor the lookup before it has a dictionary to work on; the frames then
    // give later updates a chance to log something.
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
    LangOnly env(SMALL_DICTIONARY, "Polish", "English");
    GameObject* copy = nullptr;
    {
        // When this scope closes the second Lang wakes while the first is still the instance, and
        // it marks its own object for destruction.
        Engine::BuildScope scope;
        copy = GameObject::Create("Copy");
        Lang* second = copy->AddComponent<Lang>();
        second->dictionary = SMALL_DICTIONARY;
        second->languageSet = "Russian";
    }
    // Read before the frame runs, because the pending destruction may be carried out in it and the
    // pointer would then be stale.
    EXPECT_TRUE(copy->isDestroyPending());
    env.engine.RunFrames(1);
    EXPECT_EQ(Lang::instance.get(), env.lang);
    // The copy asked for Russian, so a Polish answer shows that it changed nothing in the first
    // Lang.
    EXPECT_EQ(env.lang->getString("Hello"), "Cześć");
}

TEST(Lang, ChangeLanguageRefreshesActiveLabelsAndFieldsAndSkipsHiddenOnes)
{
    LangOnly env(SMALL_DICTIONARY, "English", "English");
    // The Text is added before the callback runs, so whatever the callback attaches already finds
    // a Text on its object or gets it passed in.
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
    hidden->gameObject().SetActive(false);
    Text* field = labelled("Field (1)", [](GameObject& go, Text* text) {
        Field* f = go.AddComponent<Field>();
        f->fieldText = text;
        f->translationPhrase = "Hello";
    });
    env.engine.RunFrames(1); // fields take their label before the first frame
    EXPECT_EQ(shown->text, "Hello");
    EXPECT_EQ(field->text, "Hello");

    // Unlike the setLanguage calls above, this one is expected to push the new phrases into live
    // labels too. No frame runs before the checks, so the refresh happens inside the call.
    env.lang->ChangeLanguage("Russian");
    EXPECT_EQ(env.lang->languageSet, "Russian");
    EXPECT_EQ(shown->text, "Привет");
    EXPECT_EQ(field->text, "Привет");
    EXPECT_NE(hidden->text, "Привет");
    // Switching the object on is enough for the label to fetch its phrase in the current language,
    // again without a frame in between.
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(hidden->text, "Привет");
}

// ---------------------------------------------------------------- the real scenes

Text* LabelOf(const char* objectName)
{
    GameObject* go = GameObject::Find(objectName);
    // Gives null both when the object is missing and when it has no Text, so callers check the
    // result before reading it.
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
    // The caption is the button's first child. These tests rely on that order, so a child put
    // before the label would break them.
    Text* music =
        GameObject::Find("Mute")->transform().GetChild(0)->gameObject().GetComponent<Text>();
    EXPECT_EQ(music->text, "♪ Music: on");

    ButtonNamed("Russian")->Press();
    EXPECT_EQ(Lang::instance->languageSet, "Russian");
    EXPECT_EQ(tagline->text, "Настолка для всей компании");
    EXPECT_EQ(music->text, "♪ Музыка: вкл.");

    // The quit panel was hidden during the switch; shown, it speaks Russian too.
    app.PressBackKey();
    MessagePanel* quit = Overseer::instance->quitPanel.get();
    // Both halves are needed: the pointer is empty without a panel, and the lines below read
    // through it.
    ASSERT_TRUE(quit && quit->gameObject().activeSelf());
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
    app.LoadAndSettle(ServicesApp::BOARD);
    ASSERT_EQ(SceneManager::GetActiveScene().name, ServicesApp::BOARD);
    // Looked up after the load, because the menu's button and its label went away with their
    // scene.
    Text* music =
        GameObject::Find("Mute")->transform().GetChild(0)->gameObject().GetComponent<Text>();
    EXPECT_EQ(music->text, "♪ Muzyka: wł.");

    // This button belongs to the new scene, so the press shows that its buttons reach the Lang
    // that survived the change.
    ButtonNamed("English")->Press();
    EXPECT_EQ(Lang::instance->languageSet, "English");
    EXPECT_EQ(music->text, "♪ Music: on");
}

// The language picked on the top bar is the players': kept in the options at once, and the
// next start speaks it, unless --lang asks for another for that run.
TEST(LanguageButtons, ThePickIsKeptForTheNextStart)
{
    struct Case {
        const char* what;
        const char* lang; // --lang of the next start; "": none
        const char* loaded;
    };
    const Case cases[] = {
        {"no --lang: the pick", "", "Russian"},
        {"--lang for that run", "Polish", "Polish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a folder of its own, so a pick kept by one row can't decide the start of
        // the next.
        DataFolder data;
        {
            ServicesApp app(data);
            ButtonNamed("Russian")->Press();
            // On file already: a run that ends without a word keeps it too.
            auto bytes = File::ReadAllBytes(data / "Options.dat");
            ASSERT_TRUE(bytes);
            auto table = OptionsTable::FromBytes(*bytes);
            ASSERT_TRUE(table);
            EXPECT_EQ(table->GetWord(Lang::LANGUAGE_OPTION), "Russian");
        }
        {
            ServicesApp again(data, {.lang = c.lang});
            EXPECT_EQ(Lang::instance->languageSet, c.loaded);
        }
        // In the second row the run before this one spoke Polish because of --lang. Russian here
        // shows that the run neither replaced nor erased the pick on file.
        ServicesApp third(data, {.lang = ""});
        EXPECT_EQ(Lang::instance->languageSet, "Russian") << "a run's --lang leaves the pick";
    }
}

TEST(LanguageButtons, AKeptLanguageTheDictionaryNoLongerHasGivesTheDevicesOwn)
{
    // The expected language is taken from a start on an empty folder, so the test needs no fixed
    // idea of what the device speaks.
    std::string devices;
    {
        DataFolder fresh;
        ServicesApp app(fresh, {.lang = ""});
        devices = Lang::instance->languageSet;
    }
    DataFolder data;
    OptionsTable options;
    options.SetWord(Lang::LANGUAGE_OPTION, "Klingon");
    // The file has to exist before the app is built, since the kept language is read during the
    // start.
    ASSERT_TRUE(File::WriteAllBytes(data / "Options.dat", options.ToBytes()));
    ServicesApp app(data, {.lang = ""});
    EXPECT_EQ(Lang::instance->languageSet, devices);
}

} // namespace

// The setup screen's controller: the name checks and their order, the record of a new match,
// the continue button, the question before a saved match is replaced, and continuing.
#include "SetupScreenFixture.h"

#include "match/GameController.h"
#include "match/Player.h"
#include "platform/core/Bounds.h"
#include "platform/core/Engine.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "scenes/AppObject.h"
#include "scenes/BoardScene.h"
#include "services/AudioManager.h"
#include "services/MessagePanel.h"
#include "services/SoundEffects.h"

#include <functional>
#include <optional>

namespace {

// Adds nothing to the fixture; it gives the tests without parameters a suite name of their own.
// Where a test needs a saved match when the screen opens, it writes it before Open(), because the
// continue button is judged from that file.
class GameSettingsTest : public SetupScreenFixture {};

struct NamesCase {
    // Doubles as the test's name suffix, so it must be unique in the list and hold just letters,
    // digits or underscores, or GoogleTest rejects the suite.
    const char* what;
    std::vector<std::string> names;
    const char* popup; // nullptr: the match starts
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. Without it a failure prints the parameter as raw bytes.
void PrintTo(const NamesCase& c, std::ostream* os)
{
    *os << c.what;
}

// One body serves both outcomes: a case with a popup key must stay on the setup screen, and a case
// with nullptr must reach the board with its names unchanged.
class NameChecks : public SetupScreenFixture, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(NameChecks, FirstFailingCheckShowsItsPopup)
{
    const NamesCase& c = GetParam();
    Open();
    for (const std::string& name : c.names)
        AddRow(name);
    Click(Named(SetupScreen::START_GAME));

    if (c.popup) {
        // A refusal leaves the entered rows in place. Reading settings() is fine in this branch
        // because the setup scene is still the active one.
        ASSERT_EQ(settings().players.size(), c.names.size());
        EXPECT_EQ(PopupText(), Phrase(c.popup));
        EXPECT_EQ(LoadingOverlay(), nullptr);
        // The other branch sees the board after two runs, so still being on the setup scene after
        // three shows that no load was under way.
        Run(3);
        EXPECT_EQ(ActiveScene(), GameScenes::CUSTOMIZE_GAME);
    } else {
        // The setup screen is gone with its scene; the board plays the record its rows made.
        Run(2);
        EXPECT_EQ(ActiveScene(), GameData::DEFAULT_MAP);
        GameController* controller = GameController::InScene();
        // Stops the test here if the board has no controller or no record, since the next line
        // dereferences both.
        ASSERT_TRUE(controller && controller->gameData);
        EXPECT_EQ(controller->gameData->playerName, c.names);
        EXPECT_EQ(PopupText(), "");
    }
}

// The expected keys show that players are gone through in order. {"Ann", "Ann", ""} reports the
// repeat at player 0 before the empty name at player 2, while {"", "Ann", "Ann"} reports the empty
// name first. Twelve rows and sixteen letters are the largest accepted values.
INSTANTIATE_TEST_SUITE_P(
    Rows, NameChecks,
    ::testing::Values(NamesCase{"NoRows", {}, "NeedMorePlayers"},
                      NamesCase{"TwelvePlayers",
                                {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"},
                                nullptr},
                      NamesCase{"SixteenLetters", {"Abcdefghijklmnop"}, nullptr},
                      NamesCase{"OneRowIsEnough", {"Ann"}, nullptr},
                      NamesCase{"CaseCounts", {"Ann", "ann"}, nullptr},
                      NamesCase{"SameNameTwice", {"Ann", "Ann"}, "NamesRepeat"},
                      NamesCase{"LeadingSpace", {" Bob"}, "WrongName"},
                      NamesCase{"TrailingSpaceIsFine", {"Bob "}, nullptr},
                      NamesCase{"TrailingSpaceMakesADifferentName", {"Bob", "Bob "}, nullptr},
                      NamesCase{"FirstPlayerTestedFirst", {"Ann", "Ann", ""}, "NamesRepeat"},
                      NamesCase{"EmptyName", {"Ann", ""}, "EveryoneNeedsName"},
                      NamesCase{"EmptyBeforeRepeat", {"", "Ann", "Ann"}, "EveryoneNeedsName"},
                      NamesCase{"PolishAndRussian", {"Zażółć", "Дмитрий"}, nullptr}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.what); });

// The logged letter is itself a space, which is why the expected text has three spaces before the
// bracket: a separator, the letter and another separator.
TEST_F(GameSettingsTest, LeadingSpaceLogsTheFirstLetterAndItsCode)
{
    Open();
    AddRow(" Bob");
    Click(Named(SetupScreen::START_GAME));
    EXPECT_TRUE(Log::Contains("First letter:   (int: 32)"));
}

// Calls the static check directly, so lists can be tried without typing them into rows. An empty
// string as the result means that the match may start.
TEST_F(GameSettingsTest, CheckNamesKeepsTheOrderOfTheChecks)
{
    EXPECT_EQ(GameSettings::CheckNames({}), "NeedMorePlayers");
    EXPECT_EQ(GameSettings::CheckNames({"Ann", "Ann", ""}), "NamesRepeat");
    // Leading spaces aren't trimmed before names are compared: " Ann" is reported for its space
    // and not as a repeat of "Ann".
    EXPECT_EQ(GameSettings::CheckNames({"Ann", " Ann"}), "WrongName");
    EXPECT_EQ(GameSettings::CheckNames({"\tAnn"}), ""); // only the space counts
    EXPECT_EQ(GameSettings::CheckNames({"Ann", "Bob"}), "");
    // Thirteen equal names break two rules at once. The expected key shows that the size of the
    // list is checked before the names in it.
    EXPECT_EQ(GameSettings::CheckNames(std::vector<std::string>(13, "x")), "TooManyPlayers");
    EXPECT_EQ(GameSettings::CheckNames({"Abcdefghijklmnop"}), "");
    EXPECT_EQ(GameSettings::CheckNames({"Abcdefghijklmnopq"}), "NameTooLong");
    EXPECT_EQ(GameSettings::CheckNames({"Дмитрий Дмитриевич"}), "NameTooLong"); // 18 letters
    // The empty name at player 0 is reported ahead of the overlong one at player 1, again because
    // the earlier player decides.
    EXPECT_EQ(GameSettings::CheckNames({"", "Abcdefghijklmnopq"}), "EveryoneNeedsName");
}

// Each check's phrase gets the limit it names, and only that: nothing is filled in by the
// phrase's key.
TEST_F(GameSettingsTest, EachNameCheckCarriesItsOwnLimit)
{
    struct Case {
        std::vector<std::string> names;
        const char* key;
        std::optional<long long> count; // the phrase's {count}, when it has one
        // Position of the player the problem is reported for; 0 also when the problem concerns the
        // whole list or there is none. For {"Ann", "Bob", "Ann"} it is 0, the first of the equal
        // pair and not the second.
        size_t index;
    };
    // The byte 0xff can't occur in valid UTF-8, so that row stands for a name that isn't text. The
    // last row is the passing case: empty key, index 0, no arguments.
    const Case cases[] = {
        {{}, "NeedMorePlayers", {}, 0},
        {std::vector<std::string>(13, "x"), "TooManyPlayers", Bounds::MAX_PLAYERS, 0},
        {{"Ann", "Abcdefghijklmnopq"}, "NameTooLong", Bounds::MAX_NAME_CHARS, 1},
        {{"Ann", "Bob", "Ann"}, "NamesRepeat", {}, 0},
        {{"Ann", "\xff"}, "NameNotText", {}, 1},
        {{"Ann", " Bob"}, "WrongName", {}, 1},
        {{"Ann", "Bob"}, "", {}, 0},
    };
    for (const Case& c : cases) {
        const GameSettings::NameCheck check = GameSettings::FirstNameProblem(c.names);
        EXPECT_EQ(check.key, c.key) << c.key;
        EXPECT_EQ(check.index, c.index) << c.key;
        // An assertion and not an expectation, because args[0] is read below and would be out of
        // range if the argument were absent.
        ASSERT_EQ(check.args.size(), c.count ? 1u : 0u) << c.key;
        if (!c.count) continue;
        EXPECT_EQ(check.args[0].name, "count") << c.key;
        EXPECT_EQ(check.args[0].number, c.count) << c.key;
    }
}

// A short notice open while the language is switched speaks the new language, its
// placeholders filled as before; one given as plain text stays as it was.
TEST_F(GameSettingsTest, APopupOpenAcrossALanguageSwitchIsSaidAgainInTheNewLanguage)
{
    // Names a board that isn't registered, which is what makes continuing answer with the
    // SaveNeedsBoard phrase in the second case.
    WriteSavedMatch("Jungle");
    Open();
    struct Case {
        const char* what;
        std::function<void()> open;
        const char* key;
        PhraseArgs args;
    };
    // The second case calls Continue() itself because the button is off while the saved board is
    // absent, so a click couldn't open that popup.
    const Case cases[] = {
        {"no players", [&] { Click(Named(SetupScreen::START_GAME)); }, "NeedMorePlayers", {}},
        {"a board not installed",
         [&] { settings().Continue(); },
         "SaveNeedsBoard",
         {{"board", "Jungle"}}},
    };
    for (const Case& c : cases) {
        c.open();
        Run();
        // Resolved while English is active and kept as a string. The same Phrase call after the
        // switch gives the Polish text, so the two can be compared.
        const std::string english = Phrase(c.key, c.args);
        ASSERT_EQ(PopupText(), english) << c.what;
        Lang::instance->ChangeLanguage("Polish");
        EXPECT_EQ(PopupText(), Phrase(c.key, c.args)) << c.what;
        // Guards the check above: if both languages held the same text, a popup that never changed
        // would pass it.
        EXPECT_NE(PopupText(), english) << c.what;
        // Going back tests the switch in the other direction, and it is also needed by the next
        // case, which takes its English text at the start of the round.
        Lang::instance->ChangeLanguage("English");
        EXPECT_EQ(PopupText(), english) << c.what;
    }

    // Passed as finished text with no phrase key, so there is nothing to look up again when the
    // language changes.
    Overseer::instance->ShowPopup("Zoe 3", GameSettings::POPUP_SECONDS);
    Lang::instance->ChangeLanguage("Polish");
    EXPECT_EQ(PopupText(), "Zoe 3");
    Lang::instance->ChangeLanguage("English");
}

// The screen built again after a board reaches the app object that lived on: one app object,
// and the screen's dialogs are its dialogs.
TEST_F(GameSettingsTest, TheScreenBuiltAgainGetsTheAppObjectThatLivedOn)
{
    Open();
    // Counts by object name over the whole hierarchy, so a second app object made by rebuilding
    // the screen would show up as 2.
    auto appObjects = [] {
        size_t n = 0;
        for (GameObject* object : GameObject::AllInHierarchyOrder())
            n += object->name() == AppObject::NAME;
        return n;
    };
    ASSERT_EQ(appObjects(), 1u);
    // The address is kept so that it can be compared after two scene loads. Equality there means
    // the same object is still in use.
    Overseer* overseer = Overseer::instance.get();
    EXPECT_EQ(settings().context.overseer, overseer);
    EXPECT_EQ(settings().context.lang, Lang::instance.get());

    ASSERT_TRUE(engine->LoadSceneNow(GameData::DEFAULT_MAP));
    Run(2);
    ASSERT_TRUE(engine->LoadSceneNow(GameScenes::CUSTOMIZE_GAME));
    Run(2);
    EXPECT_EQ(appObjects(), 1u);
    EXPECT_EQ(Overseer::instance.get(), overseer);
    // Fetched again instead of being kept from the first visit, because the setup screen's
    // controller goes away with its scene and a new one is built.
    const GameContext& context = settings().context;
    EXPECT_EQ(context.overseer, overseer);
    EXPECT_EQ(context.lang, Lang::instance.get());
    EXPECT_EQ(context.sounds, SoundEffects::instance.get());
    EXPECT_EQ(context.audio, AudioManager::instance.get());
    EXPECT_EQ(context.random, &engine->random());
    // Goes one step past comparing pointers: a popup raised from the rebuilt screen really has to
    // appear through the surviving object.
    Click(Named(SetupScreen::START_GAME));
    EXPECT_EQ(PopupText(), Phrase("NeedMorePlayers"));
}

TEST_F(GameSettingsTest, NewRecordTakesTheRowsInListOrder)
{
    Open();
    AddRow("Ann");
    AddRow("Bob");
    AddRow("Cleo");
    // Bob has a photo; the others keep the blank picture.
    Player* bob = Row(1).GetComponent<Player>();
    auto picture = std::make_shared<Texture2D>(8, 8, "Photo");
    picture->Fill({200, 40, 40, 255});
    bob->photo = Sprite::Create(picture);
    // Three different channel values, so that swapped red, green and blue arrays would be noticed
    // when the record is read.
    InRow(2, "Colour").GetComponent<Image>()->color = {0.1f, 0.2f, 0.3f, 1};
    Click(Named("ModeEveryone"));
    // Pressed now, so that the overlay is seen before the frame's end loads the board.
    ButtonNamed(SetupScreen::START_GAME).Press();

    // Can be read straight after the press because the record is made during the press itself,
    // before a frame has run.
    ASSERT_TRUE(settings().gameData.has_value());
    const GameData& record = *settings().gameData;
    EXPECT_EQ(record.playerName, (std::vector<std::string>{"Ann", "Bob", "Cleo"}));
    // One entry per player, starting at 0; the length has to match the list of names.
    EXPECT_EQ(record.fieldNR, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(record.activePlayer, 0);
    EXPECT_EQ(record.winnerId, 0);
    EXPECT_EQ(record.map, GameData::DEFAULT_MAP);
    EXPECT_EQ(record.gameMode, 1);
    EXPECT_FLOAT_EQ(record.red[2], 0.1f);
    EXPECT_FLOAT_EQ(record.green[2], 0.2f);
    EXPECT_FLOAT_EQ(record.blue[2], 0.3f);
    EXPECT_FLOAT_EQ(record.alpha[2], 1);
    EXPECT_FALSE(record.photo[0].has_value());
    EXPECT_FALSE(record.photo[2].has_value());
    ASSERT_TRUE(record.photo[1].has_value());
    // Starts as 1 by 1, so a width and height of 8 afterwards must have come from the encoded
    // photo.
    Texture2D decoded(1, 1);
    ASSERT_TRUE(PngCodec::Decode(*record.photo[1], decoded));
    EXPECT_EQ(decoded.width(), 8);
    EXPECT_EQ(decoded.GetPixel32(3, 3), (Color32{200, 40, 40, 255}));

    // The overlay covers the canvas while the board loads.
    GameObject* overlay = LoadingOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->transform().parent(),
              &GameObject::FindWithTag(Overseer::MAIN_CANVAS_TAG)->transform());
}

// Uses no fixture, just an engine of its own, so nothing else draws from the random source between
// seeding and the comparison.
TEST(NewPlayerColours, ComeFromTheOneSeededSourceOfNewPlayers)
{
    Engine engine;
    RandomSource& chance = engine.random();
    chance.Seed(42);
    // NewRecord is given no random source, so the colours must come from the engine's own, seeded
    // just above.
    const GameData record = GameSettings::NewRecord({"Ann", "Bob"}, GameData::DEFAULT_MAP, 0);
    auto recorded = [&](size_t i) {
        return Color{record.red[i], record.green[i], record.blue[i], record.alpha[i]};
    };
    // A third draw after the record is made. Matching it later shows that NewRecord used up
    // exactly as many random values as two RandomColor calls.
    const Color next = Player::RandomColor({recorded(0), recorded(1)});

    // The same seed draws the same colours, in the same order, whoever asks.
    chance.Seed(42);
    // Grows as the colours are drawn: the first call gets an empty list, the second gets the first
    // colour. Another list could lead to other draws, so the order matters.
    std::vector<Color> taken;
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(recorded(i), Player::RandomColor(taken)) << i;
        taken.push_back(recorded(i));
    }
    EXPECT_EQ(Player::RandomColor(taken), next);
    EXPECT_NE(recorded(0), recorded(1));
}

TEST_F(GameSettingsTest, BoardChoiceListsEveryBoardSceneAndModesSwitch)
{
    Open();
    Transform& boards = Named(SetupScreen::BOARDS).transform();
    size_t boardScenes = 0;
    // Starts at 1, so the scene at build index 0 isn't counted as a board.
    for (int i = 1; i < SceneManager::sceneCountInBuildSettings(); ++i) {
        const SceneInfo* scene = SceneManager::GetSceneByBuildIndex(i);
        ASSERT_NE(boards.Find(scene->name), nullptr) << scene->name;
        ++boardScenes;
    }
    // The loop shows that no board is absent from the list; equal counts show that the list holds
    // nothing extra.
    EXPECT_EQ(boards.childCount(), boardScenes);
    Text* standard =
        boards.Find(GameData::DEFAULT_MAP)->gameObject().GetComponentInChildren<Text>();
    EXPECT_EQ(standard->text, Phrase("MapStandard"));
    EXPECT_EQ(settings().selectedMapName(), GameData::DEFAULT_MAP);

    // Mode 1 is chosen first so that the later 0 comes from a click and can't be a starting value
    // left untouched.
    Click(Named("ModeEveryone"));
    EXPECT_EQ(settings().selectedGameMode(), 1);
    Click(Named("ModeFirstWins"));
    EXPECT_EQ(settings().selectedGameMode(), 0);
}

// ---------------------------------------------------------------- the continue button

struct ContinueStep {
    char action; // '+' add a row, '-' remove the last row
    bool interactableWithFile;
};

// The steps leave 1, 2, 3, 2, 1, 2, 1 and 0 rows. One row gives two answers: off when reached by
// adding, on when reached by removing. So the state depends on the last action and can't be worked
// out from the row count alone.
TEST_F(GameSettingsTest, ContinueButtonFollowsRowsAndTheFile)
{
    // With a saved match: off once a row is added, on again when at most one row is left.
    const ContinueStep steps[] = {{'+', false}, {'+', false}, {'+', false}, {'-', false},
                                  {'-', true},  {'+', false}, {'-', true},  {'-', true}};
    for (bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "with a saved match" : "without a saved match");
        if (withFile) WriteSavedMatch();
        Open();
        Button& resume = ButtonNamed(SetupScreen::CONTINUE);
        EXPECT_EQ(resume.interactable, withFile);
        for (const ContinueStep& step : steps) {
            if (step.action == '+') {
                Click(Named(SetupScreen::ADD_PLAYER));
            } else {
                // The index would wrap around with no rows; the list of steps avoids this by never
                // removing more rows than it has added.
                Click(InRow(Rows().size() - 1, "Remove"));
            }
            Run();
            EXPECT_EQ(resume.interactable, withFile && step.interactableWithFile)
                << step.action << " leaving " << Rows().size() << " rows";
        }
        Close();
        // Makes the second pass start without a file. In that pass there is nothing to delete,
        // which std::filesystem::remove reports as false and not as an error.
        std::filesystem::remove(SavePath());
    }
}

// ---------------------------------------------------------------- replacing a saved match

TEST_F(GameSettingsTest, DecliningTheOverwriteKeepsTheSavedMatch)
{
    WriteSavedMatch();
    Open();
    AddRow("Ann");
    Click(Named(SetupScreen::START_GAME));
    MessagePanel& confirm = *Overseer::instance->confirmPanel;
    ASSERT_TRUE(confirm.gameObject().activeSelf());
    EXPECT_EQ(confirm.message->text, Phrase("SaveOverwrite"));
    ASSERT_TRUE(settings().gameData.has_value()); // kept until the next attempt

    Click(confirm.declineButton->gameObject());
    // Enough frames for a load to have shown itself; the accepted case reaches the board after
    // two.
    Run(3);
    EXPECT_FALSE(confirm.gameObject().activeSelf());
    EXPECT_TRUE(File::Exists(SavePath()));
    EXPECT_EQ(LoadingOverlay(), nullptr);
    EXPECT_EQ(ActiveScene(), GameScenes::CUSTOMIZE_GAME);
}

TEST_F(GameSettingsTest, AcceptingTheOverwriteDeletesTheFileBeforeTheBoardLoads)
{
    WriteSavedMatch();
    Open();
    AddRow("Ann");
    Click(Named(SetupScreen::START_GAME));
    MessagePanel& confirm = *Overseer::instance->confirmPanel;
    ASSERT_TRUE(confirm.gameObject().activeSelf());

    // Pressed directly so that the file and the overlay can be checked before a frame runs. This
    // pins the order: the file is already gone while the board is still to be loaded.
    confirm.acceptButton->Press();
    EXPECT_FALSE(File::Exists(SavePath()));
    EXPECT_NE(LoadingOverlay(), nullptr);
    Run(2);
    EXPECT_EQ(ActiveScene(), GameData::DEFAULT_MAP);
}

// ---------------------------------------------------------------- continuing

TEST_F(GameSettingsTest, ContinueLoadsTheBoardOfTheRecord)
{
    WriteSavedMatch();
    Open();
    // Sets the chosen map to a name that differs from the saved one, so reaching the default board
    // shows that the record decides and not the selection.
    settings().SetMapName("SomewhereElse");
    Click(Named(SetupScreen::CONTINUE));
    Run(2);
    EXPECT_EQ(ActiveScene(), GameData::DEFAULT_MAP);
}

struct BrokenSave {
    const char* what;
    bool writeFile;
    std::vector<uint8_t> bytes; // what the file holds, when there is one
    // False where there is no file to move; then no copy may appear either.
    bool movedAside;
};

void PrintTo(const BrokenSave& c, std::ostream* os)
{
    *os << c.what;
}

class ContinueFails : public SetupScreenFixture,
                      public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(ContinueFails, TellsThePlayersAndKeepsTheFileAside)
{
    const BrokenSave& c = GetParam();
    WriteSavedMatch(); // the button is on when the screen opens
    Open();
    // The file is taken away or replaced while the screen is open. The button isn't refreshed by
    // that and stays on, so the click reaches the code that reads the file.
    std::filesystem::remove(SavePath());
    if (c.writeFile) {
        ASSERT_TRUE(File::WriteAllBytes(SavePath(), c.bytes));
    }
    Button& resume = ButtonNamed(SetupScreen::CONTINUE);
    ASSERT_TRUE(resume.interactable);

    Click(resume.gameObject());
    Run(2);
    EXPECT_EQ(LoadingOverlay(), nullptr);
    EXPECT_EQ(PopupText(), Phrase(GameSettings::SAVE_DAMAGED));
    EXPECT_FALSE(resume.interactable);
    EXPECT_EQ(ActiveScene(), GameScenes::CUSTOMIZE_GAME);
    // The file is moved and not copied: the original path is free again, and the bytes under the
    // new name are the same as before.
    EXPECT_FALSE(File::Exists(SavePath()));
    const std::string aside = SavePath() + ".damaged";
    EXPECT_EQ(File::Exists(aside), c.movedAside);
    if (c.movedAside) {
        EXPECT_EQ(*File::ReadAllBytes(aside), c.bytes);
    }
}

// A file of zero bytes still counts as a file and is set aside like unreadable content; just the
// vanished one leaves nothing behind.
INSTANTIATE_TEST_SUITE_P(
    Saves, ContinueFails,
    ::testing::Values(BrokenSave{"Vanished", false, {}, false},
                      BrokenSave{"NotARecord", true, {'h', 'e', 'l', 'l', 'o'}, true},
                      BrokenSave{"Empty", true, {}, true}),
    [](const ::testing::TestParamInfo<BrokenSave>& info) { return std::string(info.param.what); });

// Holds the steps shared by tests whose save can be read but is refused. The caller writes the
// file first, and the helper opens and closes the screen itself, so it can be called repeatedly in
// one test.
class RefusedSave : public SetupScreenFixture {
  protected:
    // Opens the screen on the saved match there is, presses continue: the players are told,
    // the menu stays and the file is kept aside.
    void ExpectContinueKeepsTheFileAside()
    {
        Open();
        Click(Named(SetupScreen::CONTINUE));
        Run(2);
        EXPECT_EQ(PopupText(), Phrase(GameSettings::SAVE_DAMAGED));
        EXPECT_EQ(ActiveScene(), GameScenes::CUSTOMIZE_GAME);
        EXPECT_TRUE(File::Exists(SavePath() + ".damaged"));
        Close();
        // Needed when the helper runs in a loop: a leftover copy would satisfy the next round's
        // check by itself, and the next file would be set aside under a numbered name.
        std::filesystem::remove(SavePath() + ".damaged");
    }
};

TEST_F(RefusedSave, ASaveNamingTheMenuIsKeptAside)
{
    // This scene exists and can be loaded, so the refusal has to come from its not being a board
    // and not from an unknown name.
    WriteSavedMatch(GameScenes::CUSTOMIZE_GAME);
    ExpectContinueKeepsTheFileAside();
}

TEST_F(GameSettingsTest, ASaveWhoseBoardIsMissingIsKeptAndContinuesWhenTheBoardIsBack)
{
    WriteSavedMatch("Jungle");
    // Kept to compare byte for byte later: a missing board must leave the save as it was, unlike a
    // damaged one, which is moved.
    const auto saved = File::ReadAllBytes(SavePath());
    Open();
    Button& resume = ButtonNamed(SetupScreen::CONTINUE);
    EXPECT_FALSE(resume.interactable);
    GameObject& note = Named(SetupScreen::CONTINUE_NOTE);
    EXPECT_TRUE(note.activeInHierarchy());
    EXPECT_EQ(note.GetComponent<Text>()->text, Phrase("SaveNeedsBoard", {{"board", "Jungle"}}));

    // Pressed anyway (a keyboard, a stale frame): it says so and leaves the file be.
    settings().Continue();
    Run(2);
    // Written out in full, unlike the Phrase comparison above, so that the English wording and the
    // filled-in board name are both tested.
    EXPECT_EQ(PopupText(), "The saved game is played on a board that isn’t here: Jungle");
    EXPECT_EQ(ActiveScene(), GameScenes::CUSTOMIZE_GAME);
    EXPECT_EQ(File::ReadAllBytes(SavePath()), saved);
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".damaged"));

    // The board is installed again.
    SceneManager::Register("Jungle", [] { BoardScene::Build(*BoardScene::Find("Standard")); });
    // Has the open screen judge the same file again. With the board registered, the button comes
    // on and the note goes away without reopening.
    settings().RefreshContinue();
    EXPECT_TRUE(resume.interactable);
    EXPECT_FALSE(note.activeInHierarchy());
    Click(resume.gameObject());
    Run(2);
    EXPECT_EQ(ActiveScene(), "Jungle");
}

// Records that read well but can't be played in their mode on their board.
TEST_F(RefusedSave, ARecordThatDoesNotFitItsModeIsKeptAside)
{
    // Positions are built from the board's own field count, so fields + 2 and fields + 3 stay
    // beyond its last field if the layout changes.
    const int fields = static_cast<int>(BoardScene::Find("Standard")->fields.size());
    struct Case {
        const char* what;
        int gameMode;
        std::vector<int> fieldNR;
        int winnerId;
    } cases[] = {
        {"ModeSeven", 7, {3, 1}, 0},
        {"FinishedPlayerInModeZero", 0, {fields + 2, 1}, 0},
        {"WinnerHasNotFinished", 1, {fields + 2, 1}, 1},
        {"WinnerBeforeAnyoneFinished", 1, {3, 1}, 1},
        {"PastTheGhostNumbers", 1, {fields + 3, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew each round because the previous one moved the file aside.
        WriteSavedMatch();
        // Starts from a valid record and changes three members, so the bytes still parse and the
        // refusal must come from how the values fit together.
        GameData record = *GameData::FromBytes(*File::ReadAllBytes(SavePath()));
        record.gameMode = c.gameMode;
        record.fieldNR = c.fieldNR;
        record.winnerId = c.winnerId;
        ASSERT_TRUE(File::WriteAllBytes(SavePath(), record.ToBytes()));
        ExpectContinueKeepsTheFileAside();
    }
}

TEST_F(GameSettingsTest, TheAddButtonGoesOffAtTheLimitAndOnAgainBelowIt)
{
    Open();
    Button& add = ButtonNamed(SetupScreen::ADD_PLAYER);
    for (int i = 0; i < Bounds::MAX_PLAYERS; ++i) {
        // Checked before each row is added, so the button must be on with 0 to 11 rows and go off
        // just after the twelfth.
        ASSERT_TRUE(add.interactable) << i;
        AddRow("P" + std::to_string(i));
    }
    EXPECT_FALSE(add.interactable);
    add.Press(); // even a press that gets through adds no thirteenth row
    Run(1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG).size(),
              static_cast<size_t>(Bounds::MAX_PLAYERS));
    // Goes past the button altogether: the limit also holds inside AddPlayer and doesn't depend on
    // the button being off.
    settings().AddPlayer();
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG).size(),
              static_cast<size_t>(Bounds::MAX_PLAYERS));

    Click(InRow(Bounds::MAX_PLAYERS - 1, "Remove"));
    Run(1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG).size(),
              static_cast<size_t>(Bounds::MAX_PLAYERS - 1));
    EXPECT_TRUE(add.interactable);
}

TEST_F(GameSettingsTest, ANewRowsNameTakesTheKeyboardAtOnce)
{
    Open();
    auto focused = [&](size_t row) {
        return InRow(row, "Name").GetComponent<InputField>()->isFocused();
    };
    Click(Named(SetupScreen::ADD_PLAYER));
    Run();
    // Must hold before typing, since Type sends its text to whichever field has the keyboard.
    ASSERT_TRUE(focused(0));
    Type("Ann"); // no click on the field first
    // The next row takes the keyboard from the one before.
    Click(Named(SetupScreen::ADD_PLAYER));
    Run();
    EXPECT_FALSE(focused(0));
    EXPECT_TRUE(focused(1));
    Type("Bob");
    EXPECT_EQ(Row(0).GetComponent<Player>()->playerName, "Ann");
    EXPECT_EQ(Row(1).GetComponent<Player>()->playerName, "Bob");
    // The widget dump says so too, as the window tests read it.
    const std::string path = UiSnapshot::PathOf(InRow(1, "Name"));
    // Stays false if no visible widget has this path, so an absent field fails the test just as an
    // unfocused one does.
    bool seen = false;
    for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets())
        if (w.path == path) seen = w.focused;
    EXPECT_TRUE(seen);
}

TEST_F(GameSettingsTest, ANameStopsAtSixteenCharactersAsTyped)
{
    Open();
    AddRow("Abcdefghijklmnopq"); // 17 typed
    Player* player = Row(0).GetComponent<Player>();
    // The seventeenth character is dropped and the first sixteen stay; the row isn't refused.
    EXPECT_EQ(player->playerName, "Abcdefghijklmnop");
    AddRow("Żółwiczek Ąęćńśź"); // exactly 16 letters, some of two bytes
    // These 16 characters take 25 bytes in UTF-8, so a limit counted in bytes would have cut the
    // name short.
    EXPECT_EQ(Row(1).GetComponent<Player>()->playerName, "Żółwiczek Ąęćńśź");
}

// Asks for a free name three times: with no copy it is ".damaged", with that one taken
// ".damaged-2", then ".damaged-3". The function just returns a path, so the test creates the files
// itself to occupy each name.
TEST_F(GameSettingsTest, DamagedCopiesNeverOverwriteEachOther)
{
    const std::string save = dataDir + "/GameData.dat";
    EXPECT_EQ(GameSettings::DamagedCopyPath(save), save + ".damaged");
    ASSERT_TRUE(File::WriteAllBytes(save + ".damaged", std::vector<uint8_t>{1}));
    EXPECT_EQ(GameSettings::DamagedCopyPath(save), save + ".damaged-2");
    ASSERT_TRUE(File::WriteAllBytes(save + ".damaged-2", std::vector<uint8_t>{2}));
    EXPECT_EQ(GameSettings::DamagedCopyPath(save), save + ".damaged-3");
}

} // namespace

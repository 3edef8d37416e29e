// The supervisor on the real program: the options and their file, the back key, the rate
// request, the game-over animation and the binding of each scene's dialog set.
#include "ServicesApp.h"

#include "match/Player.h"
#include "platform/render/Sprite.h"
#include "platform/system/AdsClient.h"
#include "platform/system/Animator.h"
#include "platform/system/DataFolderLock.h"
#include "platform/system/File.h"
#include "platform/system/LinkOpener.h"
#include "platform/system/RecordReader.h"
#include "platform/system/RecordWriter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameOverCelebration.h"
#include "scenes/SceneControls.h"
#include "services/Lang.h"
#include "services/LoadGame.h"
#include "services/MessagePanel.h"
#include "services/OptionsTable.h"
#include "services/Overseer.h"
#include "services/Popup.h"

#include <gtest/gtest.h>

#include <cmath>

#include <fstream>
#include <map>

namespace {

// These tests start the whole program on a data folder of their own and drive the supervisor
// through options, keys, panels and scene loads. An option set goes to memory first; a menu or
// saving scene load, an explicit save or the app's end writes it, and another start on the same
// folder reads it back. OptionsOnFile decodes the file with plain record calls, not OptionsTable,
// so the stored layout is checked independently. Panels belong to a scene, so after a load they
// are fetched again from the Overseer, which itself lives on.
std::map<std::string, bool> OptionsOnFile(const std::string& path)
{
    std::map<std::string, bool> table;
    auto record = RecordReader::Load(path, Overseer::OPTIONS_RECORD_TYPE, OptionsTable::LAYOUT);
    // A file that is missing or of another type or layout gives an empty map. Callers compare with
    // a filled one, so such a file fails their check.
    if (!record) return table;
    size_t n = record->ReadArray();
    for (size_t i = 0; i < n; ++i) {
        // Each entry is a small array holding a key and a value. Its header has to be read before
        // them, or the reads that follow are out of step.
        record->ReadArray();
        std::string key = record->ReadString();
        table[key] = record->ReadBool();
    }
    // The levels (volumes) that may follow the switches.
    if (!record->atEnd()) {
        // The levels are read only to move past them: the record is sequential, and the words
        // can't be reached otherwise.
        size_t levels = record->ReadArray();
        for (size_t i = 0; i < levels; ++i) {
            record->ReadArray();
            record->ReadString();
            record->ReadFloat();
        }
    }
    // The words (the language picked) after them.
    if (!record->atEnd()) {
        size_t words = record->ReadArray();
        for (size_t i = 0; i < words; ++i) {
            record->ReadArray();
            record->ReadString();
            record->ReadString();
        }
    }
    // Finish holds only when the reads above matched the whole record, so an extra or missing
    // section shows up here.
    EXPECT_TRUE(record->Finish());
    return table;
}

// ---------------------------------------------------------------- options

TEST(Options, FirstRunReadsTheDefaultsAndWritesNothing)
{
    DataFolder data;
    ServicesApp app(data);
    ASSERT_TRUE(app.opened);
    EXPECT_EQ(Overseer::optionsDirectory, data / "Options.dat");
    EXPECT_EQ(Overseer::saveDirectory, data / "GameData.dat");
    EXPECT_FALSE(Overseer::GetOption(Overseer::AUDIO_MUTED_KEY, false));
    EXPECT_FALSE(Overseer::GetOption(Overseer::GAME_RATED_KEY, false));
    // A key that was never set gives back the caller's default, whatever its name.
    EXPECT_TRUE(Overseer::GetOption("anything", true));
    app.Frames(3);
    // Asking for an option must not store the default it was asked with, or frames and queries
    // alone would create the file.
    EXPECT_FALSE(File::Exists(Overseer::optionsDirectory));
}

TEST(Options, SetChangesMemoryOnlyUntilASceneLoadSavesIt)
{
    DataFolder data;
    {
        ServicesApp app(data);
        app.Frames(1);
        Overseer::SetOption(Overseer::AUDIO_MUTED_KEY, true);
        EXPECT_TRUE(Overseer::GetOption(Overseer::AUDIO_MUTED_KEY, false));
        EXPECT_FALSE(File::Exists(data / "Options.dat"));

        LoadGame::LoadScene(ServicesApp::BOARD, false);
        // Written before the scene load, which waits for the frame's end.
        EXPECT_EQ(OptionsOnFile(data / "Options.dat"),
                  (std::map<std::string, bool>{{"audio_muted", true}}));
        // The active scene is still the first one, which proves that the file checked above was
        // written by the call itself and not by the change of scene.
        EXPECT_EQ(LoadGame::GetActiveScene(), 0);
        app.Frames(1);
        EXPECT_EQ(LoadGame::GetActiveSceneName(), ServicesApp::BOARD);
        EXPECT_EQ(AdsClient::Get().advertsShown(), 0);
    }
    // The first app has ended, so this value can only have come from the file.
    ServicesApp restarted(data);
    EXPECT_TRUE(Overseer::GetOption(Overseer::AUDIO_MUTED_KEY, false));
}

TEST(Options, MenuSavesAndCustomizeDoesNot)
{
    DataFolder data;
    ServicesApp app(data);
    app.LoadAndSettle(ServicesApp::BOARD);
    // Leaves an unsaved change. Without one, a missing file after Customize would prove nothing.
    Overseer::SetOption(Overseer::GAME_RATED_KEY, true);
    LoadGame::Customize();
    app.Frames(1);
    EXPECT_EQ(LoadGame::GetActiveSceneName(), "CustomizeGame");
    EXPECT_FALSE(File::Exists(data / "Options.dat"));

    app.LoadAndSettle(ServicesApp::BOARD);
    LoadGame::Menu();
    // Checked before any frame runs: Menu writes the options at once, while the scene itself
    // changes in the frame below.
    EXPECT_EQ(OptionsOnFile(data / "Options.dat"),
              (std::map<std::string, bool>{{"game_rated", true}}));
    app.Frames(1);
    EXPECT_EQ(LoadGame::GetActiveScene(), 0);
}

TEST(Options, TheAppEndingKeepsWhatChangedSinceTheLastSceneChange)
{
    DataFolder data;
    {
        ServicesApp app(data);
        app.Frames(1);
        ButtonNamed("Mute")->Press(); // a mute on the menu, then the window closes
    }
    // Read only after the block has closed, because here it is the app's end that does the
    // writing.
    EXPECT_EQ(OptionsOnFile(data / "Options.dat"),
              (std::map<std::string, bool>{{"audio_muted", true}}));
}

TEST(Options, AnAppThatChangedNothingWritesNothingWhenItEnds)
{
    DataFolder data;
    {
        ServicesApp app(data);
        app.Frames(2);
        // Setting what is already the value is no change.
        Overseer::SetOption(Overseer::AUDIO_MUTED_KEY, false);
        // The first set added a new key, which counts as a change even for false, so there is
        // something to save. Afterwards the table and the file agree.
        Overseer::SaveOptions();
        // With the saved file out of the way, any file found at the end must have been written by
        // the app closing. The set that follows repeats the stored value and so must not cause
        // that.
        std::remove((data / "Options.dat").c_str());
        Overseer::SetOption(Overseer::AUDIO_MUTED_KEY, false);
    }
    EXPECT_FALSE(File::Exists(data / "Options.dat"));
}

TEST(Options, AFileThatIsNotAnOptionsTableIsReplacedByTheNextSave)
{
    // Each row writes one kind of unusable file. They range from bytes that are no record to a
    // record of the right type whose contents don't fit.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> write;
    };
    const Case cases[] = {
        {"garbage", [](const std::string& p) { std::ofstream(p) << "not a record at all"; }},
        {"empty", [](const std::string& p) { std::ofstream{p}; }},
        {"foreign record",
         [](const std::string& p) {
             // A well-formed record, but of another type, so it is the type check that has to turn
             // it down.
             RecordWriter w("GameData", 1);
             w.WriteInt(3);
             w.Save(p);
         }},
        {"wrong values",
         [](const std::string& p) {
             RecordWriter w(Overseer::OPTIONS_RECORD_TYPE, OptionsTable::LAYOUT);
             w.BeginArray(1);
             w.BeginArray(2);
             // The type and layout are right and the entry has two items, but a number stands
             // where the key's string belongs.
             w.WriteInt(7);
             w.WriteBool(true);
             w.Save(p);
         }},
        {"values left over",
         [](const std::string& p) {
             RecordWriter w(Overseer::OPTIONS_RECORD_TYPE, OptionsTable::LAYOUT);
             w.BeginArray(0);
             // The table is valid and empty; a string then follows where a reader expects the
             // array of levels or the end.
             w.WriteString("newer");
             w.Save(p);
         }},
    };
    for (const Case& c : cases) {
        DataFolder data;
        // Written before the app is built, since the options are loaded during its start.
        c.write(data / "Options.dat");
        ServicesApp app(data);
        ASSERT_TRUE(app.opened) << c.name;
        EXPECT_TRUE(Log::Contains("can't be used", LogLevel::Warning)) << c.name;
        // A refused file must leave no entries behind, not even those read before the trouble was
        // found.
        EXPECT_TRUE(Overseer::instance->options.switches.empty()) << c.name;
        Overseer::SetOption(Overseer::GAME_RATED_KEY, true);
        Overseer::SaveOptions();
        EXPECT_EQ(OptionsOnFile(data / "Options.dat"),
                  (std::map<std::string, bool>{{"game_rated", true}}))
            << c.name;
    }
}

TEST(Options, TheTableSaysWhenASetChangedItAndRefusesLevelsThatAreNotNumbers)
{
    OptionsTable table;
    // False is also what a caller would often pass as default, but a key that was absent still
    // counts as changed.
    EXPECT_TRUE(table.Set("audio_muted", false)); // a new key
    EXPECT_FALSE(table.Set("audio_muted", false));
    EXPECT_TRUE(table.Set("audio_muted", true));
    EXPECT_TRUE(table.Get("audio_muted", false));
    EXPECT_TRUE(table.Get("never_set", true));

    EXPECT_TRUE(table.SetLevel("music", 0.5f));
    EXPECT_FALSE(table.SetLevel("music", 0.5f));
    // None of the three is a usable level. A refused value reports no change and leaves the
    // earlier 0.5 in place, as the check after the loop shows.
    for (float bad : {std::nanf(""), INFINITY, -INFINITY})
        EXPECT_FALSE(table.SetLevel("music", bad)) << bad;
    EXPECT_FLOAT_EQ(table.GetLevel("music", 1), 0.5f);
    EXPECT_FLOAT_EQ(table.GetLevel("effects", 0.25f), 0.25f);
}

TEST(Options, SavingLeavesNoTemporaryFileBehind)
{
    DataFolder data;
    ServicesApp app(data);
    // Gives the save something to write; the key is new, so even false is a change.
    Overseer::SetOption(Overseer::AUDIO_MUTED_KEY, false);
    Overseer::SaveOptions();
    size_t files = 0;
    // Everything in the folder is counted except the lock file. Its constant starts with a slash,
    // so one is put in front of the bare file name before comparing.
    for (const auto& entry : std::filesystem::directory_iterator(data.str()))
        if ("/" + entry.path().filename().string() != DataFolderLock::FILE_NAME) ++files;
    EXPECT_EQ(files, 1u);
}

// ---------------------------------------------------------------- the back key

TEST(BackKey, InTheFirstSceneAsksToQuitTheGame)
{
    DataFolder data;
    ServicesApp app(data);
    app.Frames(1);
    app.PressBackKey();
    MessagePanel* quit = Overseer::instance->quitPanel.get();
    ASSERT_TRUE(quit && quit->gameObject().activeSelf());
    EXPECT_EQ(quit->message->text, Lang::instance->getString("QuitGame"));
    // The literal text is needed besides the lookup: a missing phrase makes getString return the
    // key, and the line above could then pass with "QuitGame" on the panel.
    EXPECT_EQ(quit->message->text, "Leave the game?");

    quit->declineButton->Press();
    EXPECT_FALSE(quit->gameObject().activeSelf());
    // Declining must only hide the panel. The flag is read before the second showing, so a quit
    // asked for too early is not hidden by the later one.
    EXPECT_FALSE(app.engine().quitRequested());

    // Declining dropped the first showing's actions: confirming now quits once, cleanly.
    app.PressBackKey();
    quit->acceptButton->Press();
    EXPECT_TRUE(app.engine().quitRequested());
}

TEST(BackKey, InABoardAsksToGoBackAndGoesWithoutAnAdvertOrASave)
{
    DataFolder data;
    ServicesApp app(data, {.ads = "placeholder"});
    app.Frames(90); // the advertising client is ready
    ASSERT_TRUE(AdsClient::Get().isInitialized());
    app.LoadAndSettle(ServicesApp::BOARD);
    ASSERT_EQ(LoadGame::GetActiveSceneName(), ServicesApp::BOARD);
    // Clears away a file left by earlier steps, so that the last check speaks only about the way
    // back.
    std::remove((data / "Options.dat").c_str());
    // An unsaved change, so a save on this path would have something to write and would be
    // noticed.
    Overseer::SetOption(Overseer::GAME_RATED_KEY, true);

    app.PressBackKey();
    MessagePanel* quit = Overseer::instance->quitPanel.get();
    ASSERT_TRUE(quit && quit->gameObject().activeSelf());
    EXPECT_EQ(quit->message->text, "Back to the menu?");
    quit->acceptButton->Press();
    // Accepting only asks for the scene; the frame carries out the load.
    app.Frames(1);
    EXPECT_EQ(LoadGame::GetActiveSceneName(), "CustomizeGame");
    EXPECT_FALSE(app.engine().quitRequested());
    // The client was ready before the board was loaded, so zero means that no advert was asked
    // for, not that none could be shown.
    EXPECT_EQ(AdsClient::Get().advertsShown(), 0);
    EXPECT_FALSE(File::Exists(data / "Options.dat"));
}

// ---------------------------------------------------------------- rate request, game over

// A build whose store page is configured, as on Android.
class StoreLink {
  public:
    static constexpr const char* ANDROID_LINK = "market://details?id=com.Quillfarrow.Ombrelune";
    // Keeps the link it replaces and puts it back when destroyed. Tests create it before the app,
    // so the link is in place at the start and, as locals go in reverse order, outlasts the app.
    explicit StoreLink(std::string link) : saved(Overseer::storeLink)
    {
        Overseer::storeLink = std::move(link);
    }
    ~StoreLink() { Overseer::storeLink = saved; }

  private:
    std::string saved;
};

TEST(RateRequest, AsksOnceAndNeverAgainOnceSaved)
{
    DataFolder data;
    StoreLink store(StoreLink::ANDROID_LINK);
    // The list of requested links is shared by the process, so links from earlier tests have to go
    // before this one counts its own.
    LinkOpener::ClearRequested();
    {
        ServicesApp app(data);
        app.LoadAndSettle(ServicesApp::BOARD);
        Overseer& overseer = *Overseer::instance;
        overseer.GameOverAnimation();
        overseer.ShowRateAppMessage();
        MessagePanel* confirm = overseer.confirmPanel.get();
        ASSERT_TRUE(confirm->gameObject().activeSelf());
        EXPECT_EQ(confirm->message->text, Lang::instance->getString("RateApp"));
        // Checked before any button is pressed: showing the question is what sets the option, not
        // the answer.
        EXPECT_TRUE(Overseer::GetOption(Overseer::GAME_RATED_KEY, false));

        confirm->acceptButton->Press();
        EXPECT_EQ(LinkOpener::requested(), (std::vector<std::string>{StoreLink::ANDROID_LINK}));
        EXPECT_FALSE(confirm->gameObject().activeSelf());

        // The option is set by now, so the call returns without opening the panel again.
        overseer.ShowRateAppMessage();
        EXPECT_FALSE(confirm->gameObject().activeSelf());
        // Going to the menu saves the options, so the restart below finds the request marked as
        // made.
        LoadGame::Menu();
        app.Frames(1);
    }
    ServicesApp restarted(data);
    restarted.Frames(1);
    Overseer::instance->ShowRateAppMessage();
    EXPECT_FALSE(Overseer::instance->confirmPanel->gameObject().activeSelf());
    // The list was not cleared between the two runs, so a single entry covers both.
    EXPECT_EQ(LinkOpener::requested().size(), 1u);
}

// After a match the request waits for the way back to the menu (Play again goes on to the
// next match undisturbed), and the file knows it was asked as soon as it shows.
TEST(RateRequest, WaitsForTheMenuAndIsWrittenDownWhenShown)
{
    DataFolder data;
    StoreLink store(StoreLink::ANDROID_LINK);
    ServicesApp app(data);
    app.LoadAndSettle(ServicesApp::BOARD);
    Overseer& overseer = *Overseer::instance;
    // Only notes the request. Nothing is shown until a later scene load leads to the menu.
    overseer.AskToRateAfterThisScene();
    app.LoadAndSettle(ServicesApp::BOARD); // Play again
    EXPECT_FALSE(overseer.confirmPanel->gameObject().activeSelf());

    LoadGame::Menu();
    app.Frames(3);
    ASSERT_TRUE(overseer.confirmPanel->gameObject().activeSelf());
    EXPECT_EQ(overseer.confirmPanel->message->text, Lang::instance->getString("RateApp"));
    // The app is still running and no further scene load has been asked for, so the file must have
    // been written when the panel was shown.
    auto bytes = File::ReadAllBytes(Overseer::optionsDirectory);
    ASSERT_TRUE(bytes);
    // The bytes are moved into the parser and must not be read again afterwards.
    auto table = OptionsTable::FromBytes(std::move(*bytes));
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->Get(Overseer::GAME_RATED_KEY, false));
}

TEST(RateRequest, DecliningClosesThePanelAndStillCountsAsAsked)
{
    DataFolder data;
    StoreLink store(StoreLink::ANDROID_LINK);
    LinkOpener::ClearRequested();
    ServicesApp app(data);
    app.Frames(1);
    Overseer::instance->ShowRateAppMessage();
    MessagePanel* confirm = Overseer::instance->confirmPanel.get();
    confirm->declineButton->Press();
    EXPECT_FALSE(confirm->gameObject().activeSelf());
    EXPECT_TRUE(LinkOpener::requested().empty());
    // The option marks that the player was asked, so declining leaves it set just as accepting
    // does.
    EXPECT_TRUE(Overseer::GetOption(Overseer::GAME_RATED_KEY, false));
}

TEST(RateRequest, ABuildWithoutAStorePageNeverAsks)
{
    DataFolder data;
    StoreLink store("");
    LinkOpener::ClearRequested();
    ServicesApp app(data);
    app.Frames(1);
    Overseer::instance->ShowRateAppMessage();
    EXPECT_FALSE(Overseer::instance->confirmPanel->gameObject().activeSelf());
    EXPECT_FALSE(Overseer::GetOption(Overseer::GAME_RATED_KEY, false)); // a later build may ask
    EXPECT_TRUE(LinkOpener::requested().empty());
}

TEST(GameOver, TheAnimationStartsAtTheEndOfTheFrameAndCelebrates)
{
    DataFolder data;
    ServicesApp app(data);
    app.LoadAndSettle(ServicesApp::BOARD);
    Animator* animator = Overseer::mainCanvas->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // Checked apart from the state, so a scene whose animator lacks the trigger fails here and not
    // as a missing animation later.
    ASSERT_TRUE(animator->HasParameter(Overseer::GAME_OVER_TRIGGER));
    EXPECT_EQ(animator->currentStateName(), "Idle");

    Overseer::instance->GameOverAnimation();
    app.Frames(2);
    EXPECT_EQ(animator->currentStateName(), "GameOver");
    // The banner may be missing, and taking the object of a null transform is not allowed, so the
    // result of Find is tested before it is used.
    GameObject* banner =
        Overseer::mainCanvas->transform().Find("GameOverBanner")
            ? &Overseer::mainCanvas->transform().Find("GameOverBanner")->gameObject()
            : nullptr;
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(banner->transform().GetChild(0)->gameObject().GetComponent<Text>()->text,
              "Game over!");
    // Ninety frames are about a second and a half at the 60 frames a second the next test counts
    // with, enough to pass from the opening state to the celebration.
    app.Frames(90);
    EXPECT_EQ(animator->currentStateName(), "Celebrate");
    // The wide tolerance leaves room for movement while the celebration runs; the next test asks
    // for 0.001 once it has ended.
    EXPECT_NEAR(banner->transform().localScale().x, 1, 0.06f);
}

// The rain stops and the banner comes to rest: after the celebration nothing on the main
// canvas changes, so a window showing the podium draws nothing new and rests.
TEST(GameOver, TheCelebrationEndsAtRestAfterAFewSeconds)
{
    using C = GameOverCelebration;
    DataFolder data;
    ServicesApp app(data);
    app.LoadAndSettle(ServicesApp::BOARD);
    Animator* animator = Overseer::mainCanvas->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    Transform& canvas = Overseer::mainCanvas->transform();
    Overseer::instance->GameOverAnimation();

    // The test counts in frames, so the durations are turned from seconds at 60 frames a second.
    const int rainFrames = static_cast<int>(C::RAIN_SECONDS * 60);
    app.Frames(rainFrames);
    Transform* rain = canvas.Find(C::CONFETTI);
    ASSERT_NE(rain, nullptr);
    EXPECT_TRUE(rain->gameObject().activeSelf()) << "it rains for a few seconds";

    // Runs only what is left. With the rain frames already done, the total is 60 frames for each
    // second of pop and celebration, plus 10 to spare for the change of state.
    app.Frames(static_cast<int>((C::POP_SECONDS + C::CELEBRATE_SECONDS) * 60) - rainFrames + 10);
    EXPECT_EQ(animator->currentStateName(), C::CELEBRATED_STATE);
    EXPECT_FALSE(rain->gameObject().activeSelf());
    Transform* banner = canvas.Find(C::BANNER);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->gameObject().activeSelf()) << "the banner stays up";
    EXPECT_NEAR(banner->localScale().x, 1, 1e-3f);
    // Angles wrap at a full turn, so a tiny tilt the other way may read as 359.9. The remainder
    // turns that into -0.1, which is near zero as meant.
    EXPECT_NEAR(std::remainder(banner->localEulerAngles().z, 360.0f), 0, 0.2f);
    // Clear of the top bar, which is drawn over everything.
    GameObject* bar = GameObject::Find(SceneControls::NAME);
    ASSERT_NE(bar, nullptr);
    Vector3 banners[4], bars[4];
    RectTransform::Of(banner->gameObject())->GetWorldCorners(banners);
    RectTransform::Of(*bar)->GetWorldCorners(bars);
    // Corner 1 is a top corner and corner 0 a bottom one, and y grows upwards, so the banner's top
    // has to lie below the bar's bottom.
    EXPECT_LT(banners[1].y, bars[0].y) << "the banner's top, the bar's bottom";

    // The stamp is taken only after the animation has come to rest. An equal value 60 frames later
    // means that no object under the canvas was touched, not merely that the picture looks the
    // same.
    const uint64_t still = canvas.treeStamp();
    app.Frames(60);
    EXPECT_EQ(canvas.treeStamp(), still) << "nothing on the main canvas moves any more";
}

// ---------------------------------------------------------------- dialog sets

TEST(DialogSet, EachSceneBindsItsOwnPanels)
{
    DataFolder data;
    ServicesApp app(data);
    Overseer& overseer = *Overseer::instance;
    // Kept only to compare addresses. The menu's panel goes with its scene, so this pointer must
    // not be read through after the load.
    MessagePanel* menuPanel = overseer.messagePanel.get();
    ASSERT_NE(menuPanel, nullptr);
    EXPECT_EQ(overseer.dialogs->transform().parent(), &Overseer::mainCanvas->transform());

    app.LoadAndSettle(ServicesApp::BOARD);
    ASSERT_TRUE(overseer.messagePanel);
    EXPECT_NE(overseer.messagePanel.get(), menuPanel);
    EXPECT_EQ(Overseer::instance.get(), &overseer); // the board's copy removed itself
    // Were the menu's canvas still around beside the board's, a search by this tag could pick the
    // wrong one.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(Overseer::MAIN_CANVAS_TAG).size(), 1u);

    overseer.ShowMessage("Plain");
    EXPECT_TRUE(overseer.messagePanel->gameObject().activeSelf());
    EXPECT_EQ(overseer.messagePanel->message->text, "Plain");
    // ShowMessage puts its text up as it stands, while this call takes a key and looks it up. Both
    // write to the same panel, so the new text replaces "Plain".
    overseer.ShowTranslatedMessage("GameOver");
    EXPECT_EQ(overseer.messagePanel->message->text, "Game over!");
}

TEST(DialogSet, APlayersMessageShowsTheirNameColourAndPhotoAndRunsTheAction)
{
    DataFolder data;
    ServicesApp app(data);
    app.LoadAndSettle(ServicesApp::BOARD);
    Player* player = GameObject::Create("Token")->AddComponent<Player>();
    player->playerName = "Ania";
    player->SetColor({0.2f, 0.6f, 0.9f, 1});
    // The photo is wider than it is high on purpose, so that the crop checked below has something
    // to cut.
    auto photo = Sprite::Create(std::make_shared<Texture2D>(640, 480));
    photo->SetName("Photo");
    player->photo = photo;
    // Both the first action and the checks use this counter, so it has to outlive the panel's use
    // of the action that holds it by reference.
    int passed = 0;

    Overseer& overseer = *Overseer::instance;
    overseer.ShowMessage(
        "Sing a song", player->playerName, player->GetColor(), player->photo, [&] { ++passed; },
        "Done!");
    MessagePanel* panel = overseer.messagePanel.get();
    ASSERT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->message->text, "Sing a song");
    EXPECT_EQ(panel->playerName->text, "Ania");
    EXPECT_EQ(panel->buttonText->text, "Done!");
    Color background = panel->GetComponent<Image>()->color;
    EXPECT_EQ(background, panel->Backdrop(player->GetColor()));
    // The player's colour has an alpha of 1, so matching the panel's own opacity shows that the
    // backdrop does not take over the player's.
    EXPECT_FLOAT_EQ(background.a, panel->opacity);
    // The crop is the centred square: its side is the shorter edge, 480, and the rest of the width
    // is split evenly, (640 - 480) / 2 = 80 from the left.
    EXPECT_EQ(panel->playerImage->sprite->rect(), (Rect{80, 0, 480, 480}));

    // The action closes the panel, as the match's turn passing does; a second opening starts clean.
    panel->AddAction([panel] { panel->gameObject().SetActive(false); });
    panel->acceptButton->Press();
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    overseer.ShowMessage(
        "Dance", player->playerName, player->GetColor(), player->photo, [] {}, "Done!");
    panel->acceptButton->Press();
    // The second opening came with an empty action, so a count still at 1 shows that the first
    // one's action was dropped and not run again.
    EXPECT_EQ(passed, 1);
}

TEST(DialogSet, ASceneWithoutDialogsKeepsTheOldOnesAndWarns)
{
    DataFolder data;
    ServicesApp app(data);
    // The canvas carries the main canvas tag, so the supervisor finds where to look, and only the
    // dialogs are missing.
    SceneManager::Register("Bare", [] {
        Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
        canvas->gameObject().SetTag(Overseer::MAIN_CANVAS_TAG);
    });
    // Held as a Ref, not a raw pointer, so it can still be compared after the panel is destroyed
    // with its scene.
    Ref<MessagePanel> before = Overseer::instance->quitPanel;
    app.LoadAndSettle("Bare");
    EXPECT_TRUE(Log::Contains("Overseer couldn't find dialogs!", LogLevel::Warning));
    EXPECT_EQ(Overseer::instance->quitPanel, before); // gone with its scene, so empty now
    app.PressBackKey();                               // nothing to show; nothing breaks
    EXPECT_FALSE(app.engine().quitRequested());
}

TEST(DialogSet, ConfirmPanelRunsTheCallersActionsAndDeclineCloses)
{
    DataFolder data;
    ServicesApp app(data);
    Overseer& overseer = *Overseer::instance;
    int confirmed = 0, declined = 0;
    overseer.ShowConfirmPanel(
        "Sure?", [&] { ++confirmed; }, [&] { ++declined; });
    MessagePanel* confirm = overseer.confirmPanel.get();
    EXPECT_EQ(confirm->message->text, "Sure?");
    confirm->acceptButton->Press();
    // The caller's action has run, but accepting has no closing of its own, unlike the decline
    // button pressed below.
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(confirm->gameObject().activeSelf()); // the confirm action closes it if it wants
    confirm->declineButton->Press();
    EXPECT_EQ(declined, 1);
    // The decline action only counts, so it is the panel's own wiring that closes it.
    EXPECT_FALSE(confirm->gameObject().activeSelf());
}

TEST(DialogSet, NoColourPickerMeansTheCallDoesNothing)
{
    DataFolder data;
    ServicesApp app(data);
    app.LoadAndSettle(ServicesApp::BOARD);
    Overseer::instance->ShowColorPicker(Color::red(), nullptr);
    // The board has no picker, so the call has to end in a warning; the check covers the log line
    // and nothing on screen.
    EXPECT_TRUE(Log::Contains("no colour picker", LogLevel::Warning));
}

} // namespace

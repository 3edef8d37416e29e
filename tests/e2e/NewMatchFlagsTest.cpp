// Straight into a match from the command line: --new-match builds the record the setup screen
// would, --continue resumes the saved match, bad values end with a clear line and exit code 2.
#include "tests/e2e/match/MatchApp.h"
#include "tests/support/CommandRun.h"

#include "app/CommandLine.h"
#include "match/SavedMatch.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Texture2D.h"
#include "platform/system/File.h"
#include "scenes/MatchMenu.h"
#include "services/LoadGame.h"
#include "setup/GameSettings.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace {

// These tests start the game in two ways: inside the test through MatchApp, where frames are
// stepped by hand and the match can be looked into, and as a separate process through Program,
// where only the exit code, the printed text and a screenshot can be judged. One test calls the
// command line parser alone. Every start that opens a match in process has its exitCode asserted
// first, since there is no match to look into after a refused one. Saved matches live in the data
// folder, so a fresh TempFolder keeps one case from seeing another's save.
const std::string PROGRAM = std::string(OMBRELUNE_BINARY_DIR) + "/ombrelune";

using ProgramRun = CommandRun;

// The arguments become part of a shell command, so callers quote names themselves, as in
// 'Ann,Bob'. Sending stderr to stdout lets the checks find a message whichever stream it was
// printed on.
ProgramRun Program(const std::string& args)
{
    return RunCommand(PROGRAM + " " + args + " 2>&1");
}

TEST(NewMatchFlags, OpensTheBoardWithARecordAsTheSetupScreenBuildsIt)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob,Cy"});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(1);
    EXPECT_EQ(LoadGame::GetActiveSceneName(), "Standard");
    const GameData& record = *MatchApp::controller().gameData;
    EXPECT_EQ(record.playerName, (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(record.fieldNR, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(record.activePlayer, 0);
    EXPECT_EQ(record.winnerId, 0);
    EXPECT_EQ(record.gameMode, 0);
    EXPECT_EQ(record.map, "Standard");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(record.photo[i]);
        EXPECT_EQ(record.alpha[i], 1);
        for (float c : {record.red[i], record.green[i], record.blue[i]}) {
            EXPECT_GE(c, 0);
            EXPECT_LE(c, 1);
        }
    }
    // The match is on disk after a single frame, before anybody has thrown.
    EXPECT_TRUE(File::Exists(data / "GameData.dat"));
}

// Out of a match the command line began, the setup screen lists its players, as after a match
// set up there: by the menu's Leave (the match saved, Continue on) or from the podium.
TEST(NewMatchFlags, LeavingTheMatchShowsItsPlayersOnTheSetupScreen)
{
    struct Case {
        const char* how;
        bool won; // from the podium's Back to the menu, else the menu's Leave
    };
    for (const Case c : {Case{"the menu's Leave", false}, Case{"the podium", true}}) {
        SCOPED_TRACE(c.how);
        TempFolder data;
        MatchApp app(data, {.players = "Ann,Bob,Cy", .board = "Quick", .mode = 1});
        ASSERT_EQ(app.exitCode, 0);
        app.Frames(2);
        // A copy, not a reference as in the test above: the colours are compared after the scene
        // has changed, when the match's controller can no longer be relied on.
        const GameData record = *MatchApp::controller().gameData;
        if (c.won) {
            // Mode 1: each one home in turn, until the podium.
            for (int i = 0; i < 3; ++i)
                MatchApp::PutOn(i, MatchApp::controller().GetFieldsCount() - 2);
            // The tokens stand on the field before the last one, so once they are at rest a throw
            // of 1 brings each home.
            ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
            for (int turn = 0; turn < 3 && !MatchApp::podium(); ++turn) {
                app.Throw(1);
                // Confirm is held back when the podium is up, because there it goes back to the
                // menu, and the assertion after the loop still has to see the podium.
                if (app.UntilTurnEndsOrMessage() && !MatchApp::podium()) app.Confirm();
                app.RunUntil([] { return MatchApp::podium() || MatchApp::WaitingForThrow(); });
            }
            ASSERT_TRUE(MatchApp::podium());
            app.Confirm();
        } else {
            // The key goes down and up in separate frames so that the press is seen. The Leave
            // button is looked up only after that, once the menu is open.
            app.input().KeyDown(KeyCode::Escape);
            app.Frames(1);
            app.input().KeyUp(KeyCode::Escape);
            app.Frames(1);
            GameObject* leave = GameObject::Find(MatchMenu::LEAVE);
            ASSERT_NE(leave, nullptr);
            leave->GetComponent<Button>()->Press();
        }
        ASSERT_TRUE(app.RunUntil(
            [] { return LoadGame::GetActiveSceneName() == LoadGame::MENU_SCENE; }, 200))
            << LoadGame::GetActiveSceneName();
        app.Frames(2);
        GameSettings& settings = *GameSettings::instance;
        std::vector<std::string> names;
        for (GameObject* row : GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG)) {
            names.push_back(row->GetComponent<Player>()->playerName);
            // The row's place in the list is used as the player's index in the record, so the
            // colours match only if the rows keep the order of the match. The comparison of names
            // after the loop checks that same order.
            const size_t i = names.size() - 1;
            EXPECT_EQ(row->GetComponent<Player>()->GetColor(),
                      Color(record.red[i], record.green[i], record.blue[i], record.alpha[i]))
                << names.back() << " keeps the colour of the match";
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob", "Cy"}));
        EXPECT_EQ(settings.selectedMapName(), "Quick");
        EXPECT_EQ(settings.selectedGameMode(), 1);
        if (!c.won) {
            EXPECT_TRUE(settings.continueButton->interactable) << "the left match waits";
        }
    }
}

TEST(NewMatchFlags, ModeAndBoardAreTaken)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann", .board = "Standard", .mode = 1});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(1);
    // The first test gives no mode and gets 0, so a 1 here can only come from the flag.
    EXPECT_EQ(MatchApp::controller().gameData->gameMode, 1);
    EXPECT_EQ(MatchApp::controller().players.size(), 1u);
}

TEST(NewMatchFlags, TheBoardIsFoundByTheNameItsChipShowsInAnyCase)
{
    struct Case {
        const char* given;
        const char* scene;
    };
    // Each board answers to its scene name and to its name in each language. The capitals in
    // "КЛАССИКА" show that case is ignored beyond the Latin letters as well.
    const Case cases[] = {
        {"Classic", "Standard"},   {"classic", "Standard"},  {"STANDARD", "Standard"},
        {"Klasyczna", "Standard"}, {"КЛАССИКА", "Standard"}, {"szybka", "Quick"},
        {"Семейная", "Family"},    {"family", "Family"},
    };
    for (const Case& c : cases) {
        TempFolder data;
        MatchApp app(data, {.players = "Ann", .board = c.given});
        ASSERT_EQ(app.exitCode, 0) << c.given;
        app.Frames(1);
        EXPECT_EQ(LoadGame::GetActiveSceneName(), c.scene) << c.given;
        // The record names the scene, so --continue finds the board again.
        EXPECT_EQ(MatchApp::controller().gameData->map, c.scene) << c.given;
    }
}

TEST(NewMatchFlags, BadValuesEndWithExitCodeTwo)
{
    struct Case {
        const char* what;
        MatchApp::Flags flags;
    };
    // Lengths count letters, not bytes: "Żółw" is 4 letters in 7 bytes, so the name of 16 letters
    // accepted below takes 28 bytes, while one letter more is refused here. The byte FF never
    // occurs in UTF-8. Its escape ends at the "o" only because that is no hex digit; a letter from
    // a to f there would be read as part of it.
    const Case cases[] = {
        {"an empty list", {.players = ","}},
        {"an empty name", {.players = "Ann,,Bob"}},
        {"a repeated name", {.players = "Ann,Bob,Ann"}},
        {"a name starting with a space", {.players = "Ann, Bob"}},
        {"an unknown board", {.players = "Ann", .board = "Moon"}},
        {"a mode of 2", {.players = "Ann", .mode = 2}},
        {"no saved match", {.resume = true}},
        {"thirteen players", {.players = "A,B,C,D,E,F,G,H,I,J,K,L,M"}},
        {"a name of seventeen letters", {.players = "Ann,Abcdefghijklmnopq"}},
        {"seventeen letters of two bytes", {.players = "ŻółwŻółwŻółwŻółwż"}},
        {"a name of bytes that are no text", {.players = "Ann,B\xFFob"}},
    };
    for (const Case& c : cases) {
        // The new folder is also what makes the case without a saved match true.
        TempFolder data;
        MatchApp app(data, c.flags);
        EXPECT_EQ(app.exitCode, 2) << c.what;
    }
    // The bounds at their edges; names are compared exactly: case and trailing blanks count.
    for (const char* players :
         {"A,B,C,D,E,F,G,H,I,J,K,L", "Abcdefghijklmnop", "ŻółwŻółwŻółwŻółw", "Ann,ann,Ann "}) {
        TempFolder folder;
        MatchApp edge(folder, {.players = players});
        EXPECT_EQ(edge.exitCode, 0) << players;
    }
}

TEST(NewMatchFlags, TheCommandLineRefusesWhatCanNotGoTogether)
{
    // Runs the parser as main would, with the program's name first. The pointers are taken only
    // after that insertion, which may move the strings, and they stay valid until the lambda
    // returns. Capturing both streams keeps the parser's messages out of the test log.
    auto parse = [](std::vector<std::string> args) {
        args.insert(args.begin(), "ombrelune");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        AppOptions options;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        auto code = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), options);
        ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
        return std::make_pair(code, options);
    };
    auto [ok, options] = parse({"--new-match", "Ann,Bob", "--board", "Standard", "--mode", "1"});
    // An empty code means the program should go on; a refusal carries 2.
    EXPECT_FALSE(ok);
    EXPECT_TRUE(options.newMatch);
    EXPECT_EQ(options.players, "Ann,Bob");
    EXPECT_EQ(options.mode, 1);
    // An option given with an empty value still counts as given, so newMatch can't be worked out
    // from whether players is empty.
    EXPECT_TRUE(parse({"--new-match", ""}).second.newMatch);
    EXPECT_TRUE(parse({"--continue"}).second.continueMatch);
    EXPECT_FLOAT_EQ(parse({"--fixed-dt", "0.02"}).second.fixedDt, 0.02f);
    // The bot's matches take the board and the mode too.
    auto [botOk, bot] = parse({"--autoplay", "--board", "Family", "--mode", "1"});
    EXPECT_FALSE(botOk);
    EXPECT_EQ(bot.board, "Family");
    EXPECT_EQ(bot.mode, 1);
    // A board or a mode alone is refused, though both pass with --new-match or --autoplay. The
    // step must be a finite number above 0 with nothing after it: nan fails every comparison, so a
    // test for "0 or less" would let it through, and 1e999 is too large for a double. Each list
    // needs at least two entries, as the failure message prints bad[1].
    for (std::vector<std::string> bad :
         {std::vector<std::string>{"--new-match", "Ann", "--mode", "3"},
          {"--new-match", "Ann", "--mode", "one"},
          {"--board", "Standard"},
          {"--mode", "1"},
          {"--continue", "--new-match", "Ann"},
          {"--fixed-dt", "nan"},
          {"--fixed-dt", "inf"},
          {"--fixed-dt", "-inf"},
          {"--fixed-dt", "0"},
          {"--fixed-dt", "-0.1"},
          {"--fixed-dt", "1e999"},
          {"--fixed-dt", "0.1s"}})
        EXPECT_EQ(parse(bad).first, std::optional<int>(2)) << bad[0] << " " << bad[1];
}

TEST(NewMatchFlags, TheProgramSaysWhatIsWrong)
{
    TempFolder data;
    // The limit of two frames ends a run even if its bad value were accepted. All the runs here
    // share one folder, so the last, --continue, also depends on the refused ones before it having
    // saved no match.
    std::string common = "--headless --frames 2 --data-dir " + data.path().string();
    ProgramRun same = Program(common + " --new-match 'Ann,Ann'");
    EXPECT_EQ(same.exitCode, 2);
    EXPECT_NE(same.output.find("--new-match: two players have the same name"), std::string::npos)
        << same.output;
    ProgramRun board = Program(common + " --new-match Ann --board Moon");
    EXPECT_EQ(board.exitCode, 2);
    EXPECT_NE(board.output.find("--board: there is no board 'Moon' (boards: Family (Rodzinna, "
                                "Семейная), Quick (Szybka, Быстрая), Standard (Classic, Klasyczna, "
                                "Классика))"),
              std::string::npos)
        << board.output;
    ProgramRun many = Program(common + " --new-match A,B,C,D,E,F,G,H,I,J,K,L,M");
    EXPECT_EQ(many.exitCode, 2);
    // Compared whole, unlike the others: this line must be the only output on either stream.
    EXPECT_EQ(many.output, "--new-match: at most 12 players\n");
    ProgramRun nan = Program(common + " --fixed-dt nan");
    EXPECT_EQ(nan.exitCode, 2);
    EXPECT_NE(nan.output.find("positive, finite number of seconds"), std::string::npos)
        << nan.output;
    ProgramRun resume = Program(common + " --continue");
    EXPECT_EQ(resume.exitCode, 2);
    EXPECT_NE(resume.output.find("--continue: there is no saved match"), std::string::npos)
        << resume.output;
}

TEST(NewMatchFlags, TheBoardIsDrawnHeadless)
{
    TempFolder data;
    std::string shot = data / "board.png";
    // The fixed step makes the picture independent of the machine's speed: 40 frames of 0.02 come
    // to 0.8 seconds of game time.
    ProgramRun run = Program("--headless --frames 40 --fixed-dt 0.02 --size 640x360 --data-dir " +
                             data.path().string() + " --new-match 'Ann,Bob' --screenshot " + shot);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto bytes = File::ReadAllBytes(shot);
    ASSERT_TRUE(bytes);
    // The starting size doesn't matter, as decoding gives the texture the size of the picture.
    Texture2D frame(1, 1);
    ASSERT_TRUE(PngCodec::Decode(*bytes, frame));
    EXPECT_EQ(frame.width(), 640);
    // The table's warm wood fills the middle of the view, and the tiles bring many colours.
    std::set<uint32_t> colours;
    int warm = 0;
    // Every fourth pixel each way is enough: 160 by 90, or 14400 samples.
    for (int y = 0; y < frame.height(); y += 4)
        for (int x = 0; x < frame.width(); x += 4) {
            Color32 c = frame.GetPixel32(x, y);
            // Keeps the top four bits of each channel, so that near shades count as one colour.
            // Red 200, green 150, blue 100 become 12, 9 and 6, packed as 12 * 256 + 9 * 16 + 6 =
            // 3222. That sample is also warm, since 200 is more than 100 + 40.
            colours.insert(c.r >> 4 << 8 | c.g >> 4 << 4 | c.b >> 4);
            if (c.r > c.b + 40) ++warm;
        }
    EXPECT_GT(colours.size(), 60u);
    // More than a fifth of the samples must be warm: over 2880 of the 14400.
    EXPECT_GT(warm, (frame.width() / 4) * (frame.height() / 4) / 5);
    // Continuing afterwards opens the same match again.
    ProgramRun resume =
        Program("--headless --frames 3 --data-dir " + data.path().string() + " --continue");
    EXPECT_EQ(resume.exitCode, 0) << resume.output;
}

} // namespace

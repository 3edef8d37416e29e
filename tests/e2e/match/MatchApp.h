// The real program, headless at a fixed frame in a fresh data folder, for match tests: opened
// straight into a match from its flags, or on a board written for the test with a record of
// the test's own. Drives turns as the die would: press the dice button, report a number.
#pragma once

#include "app/GameApp.h"
#include "match/Field.h"
#include "match/GameController.h"
#include "match/GameData.h"
#include "match/MatchRecord.h"
#include "match/Player.h"
#include "match/Podium.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/system/RecordWriter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/AppObject.h"
#include "scenes/BoardFile.h"
#include "scenes/BoardScene.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"
#include "services/Popup.h"
#include "tests/match/MatchRecords.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MatchApp {
  public:
    // Frames are long so that walks take few of them; the glides still take several.
    static constexpr float FRAME = 1.0f / 20.0f;

    struct Flags {
        std::string players; // --new-match; empty: open the setup screen
        std::string board = "Standard";
        int mode = 0;
        bool resume = false; // --continue
        std::string lang = "English";
        int width = 320, height = 180; // the window, pixels
        std::string camera = "none";   // --camera
    };

    MatchApp(const TempFolder& data, const Flags& flags)
    {
        Log::SetEcho(false);
        Log::Clear();
        AppOptions options;
        options.headless = true;
        options.fixedDt = FRAME;
        options.width = flags.width;
        options.height = flags.height;
        options.dataDir = data.path().string();
        options.assetsDir = OMBRELUNE_BUILD_DATA;
        options.lang = flags.lang;
        options.camera = flags.camera;
        options.newMatch = !flags.players.empty();
        options.players = flags.players;
        options.board = flags.board;
        options.mode = flags.mode;
        options.continueMatch = flags.resume;
        app = std::make_unique<GameApp>(options);
        exitCode = app->Open();
    }
    explicit MatchApp(const TempFolder& data) : MatchApp(data, Flags{}) {}

    // Opens a board from the test's own board file on a record of the test's own, as the
    // setup screen hands one over.
    void Play(const std::string& boardXml, GameData record)
    {
        std::vector<BoardProblem> problems;
        auto parsed = BoardFile::Parse(
            boardXml, "test.xml", BoardFile::DictionaryKeys(AppObject::DictionaryText()), problems);
        ASSERT_TRUE(parsed) << (problems.empty() ? "" : problems[0].text());
        board = std::make_shared<BoardFile>(std::move(*parsed));
        record.map = board->name;
        auto shared = board;
        SceneManager::Register(board->name, [shared] { BoardScene::Build(*shared); });
        MatchRecord::Leave(std::move(record));
        engine().LoadSceneNow(board->name);
        Frames(1);
        Overseer::FlushSaves(); // the board's first save is on disk before a test reads it
    }

    Engine& engine() { return app->engine(); }
    ScriptedInput& input() { return engine().GetSubsystem<InputSystem>()->scripted(); }
    void Frames(int n) { engine().RunFrames(n); }
    // Runs frames until the condition holds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine().RunFrame();
        }
        return done();
    }

    static GameController& controller() { return *GameController::InScene(); }
    static Player& player(int i) { return *controller().players[i]; }
    static int FieldOf(int i) { return player(i).field ? player(i).field->number : -1; }
    static Button& diceButton() { return *controller().diceButton; }
    static std::string DiceText() { return controller().diceButtonText->text; }
    static MessagePanel& messagePanel() { return *Overseer::instance->messagePanel; }
    // The end of a match: the podium, with the winner's line and the way back to the menu.
    static Podium* podium()
    {
        Podium* p = Podium::InScene();
        return p && p->isShown() ? p : nullptr;
    }
    // A message waits: the message panel's, or the podium's at the end.
    static bool MessageShown()
    {
        return podium() || messagePanel().gameObject().activeInHierarchy();
    }
    static std::string MessageText()
    {
        return podium() ? podium()->title->text : messagePanel().message->text;
    }
    static std::string MessageButtonText()
    {
        return podium() ? podium()->menuButton->GetComponentInChildren<Text>()->text
                        : messagePanel().buttonText->text;
    }
    static std::string PopupText()
    {
        Popup* popup = Overseer::instance->popup.get();
        return popup && popup->message ? popup->message->text : std::string();
    }
    static bool WaitingForThrow() { return GameController::InScene() && diceButton().interactable; }
    static bool Settled()
    {
        for (const Ref<Player>& p : controller().players)
            if (p && p->isMoving()) return false;
        return true;
    }

    // The state has player who on field n (the turn's stage untouched), and so do the tokens.
    static void PutOn(int who, int n)
    {
        controller().state.players[static_cast<size_t>(who)].field = n;
        controller().PlaceTokens();
    }
    // The state as if player who had just walked onto field n: the field acts from there.
    static void LandOn(int who, int n)
    {
        MatchState& state = controller().state;
        state.active = who;
        state.players[static_cast<size_t>(who)].field = n;
        state.walks.clear();
        state.stage = TurnStage::FieldPending;
        controller().ShowState();
    }

    // One throw as the die reports it: the press, then the number.
    void Throw(int n)
    {
        diceButton().Press();
        Frames(2);
        controller().MoveActivePlayer(n);
    }
    // Presses the message's button.
    // On the podium: "Back to the menu".
    void Confirm()
    {
        if (Podium* p = podium())
            p->menuButton->Press();
        else
            messagePanel().acceptButton->Press();
    }

    // Plays until the turn has passed or a message waits; true when a message waits.
    bool UntilTurnEndsOrMessage(int maxFrames = 2000)
    {
        bool ok =
            RunUntil([] { return MessageShown() || (WaitingForThrow() && Settled()); }, maxFrames);
        EXPECT_TRUE(ok) << "the turn never ended";
        return MessageShown();
    }

    int exitCode = -1;
    std::shared_ptr<BoardFile> board;

  private:
    std::unique_ptr<GameApp> app;
};

// A board of `fields` fields after the start, all plain numbers unless `special` names a field
// element for a number: <field number="n" .../>.
// Where NumberBoard puts field n (0: the start): rows of 49 fields 5 units apart across the
// table, the first row through the middle, the next ones below and above it in turn.
inline std::pair<int, int> NumberBoardPlace(int n)
{
    const int row = n / 49, column = n % 49;
    const int y = (row % 2 == 0 ? 1 : -1) * 5 * ((row + 1) / 2);
    return {-120 + 5 * column, y};
}

// x="..." y="..." of field n of a NumberBoard, for the special fields' elements.
inline std::string NumberBoardAt(int n)
{
    const auto [x, y] = NumberBoardPlace(n);
    return "x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"";
}

inline std::string NumberBoard(const std::string& name, int fields,
                               const std::function<std::string(int)>& special = {})
{
    auto place = NumberBoardAt;
    std::string xml = "<board name=\"" + name + "\">\n  <start " + place(0) + "/>\n";
    for (int n = 1; n <= fields; ++n) {
        std::string element = special ? special(n) : std::string();
        if (element.empty())
            element = "<field number=\"" + std::to_string(n) + "\" " + place(n) + "/>";
        xml += "  " + element + "\n";
    }
    return xml + "</board>\n";
}

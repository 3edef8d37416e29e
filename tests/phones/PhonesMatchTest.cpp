// Phones at a real table: the program headless, its server on 127.0.0.1, phones over loopback.
#include "app/GameApp.h"
#include "match/Dice.h"
#include "match/GameController.h"
#include "match/GameData.h"
#include "match/Player.h"
#include "match/SavedMatch.h"
#include "phones/Phones.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Texture2D.h"
#include "platform/system/File.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogStack.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scenes/MatchMenu.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"
#include "services/TaskClock.h"
#include "setup/GameSettings.h"
#include "tests/phones/TestPhone.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

namespace {
class PhonesAtTheTable : public ::testing::Test {
  protected:
    void SetUp() override
    {
        OpenApp();
        OpenJoining("JoinWithPhones");
    }
    // The program in the test's data folder: the setup screen, or a match as the options say.
    void OpenApp(const std::function<void(AppOptions&)>& tweak = {})
    {
        Log::SetEcho(false);
        Log::Clear();
        AppOptions options;
        options.headless = true;
        options.fixedDt = 1.0f / 20;
        options.width = 640;
        options.height = 360;
        options.dataDir = data.path().string();
        options.assetsDir = OMBRELUNE_BUILD_DATA;
        options.lang = "English";
        options.camera = "none";
        options.phonesPort = 0;
        if (tweak) tweak(options);
        app.reset();
        app = std::make_unique<GameApp>(options);
        ASSERT_EQ(app->Open(), 0);
        Frames(2);
    }
    // The button that opens joining (the setup screen's, the match menu's row), pressed.
    void OpenJoining(const char* button)
    {
        GameObject* open = GameObject::Find(button);
        ASSERT_TRUE(open) << button;
        open->GetComponent<Button>()->Press();
        Frames(1);
        phones = Phones::Of();
        ASSERT_TRUE(phones && phones->isOpen());
        // http://<address>:<port>/<room>/
        const std::string& link = phones->address();
        const size_t end = link.size() - 1, start = link.rfind('/', end - 1) + 1;
        room = link.substr(start, end - start);
    }
    // The phone's offer of seats before it joins (the latest one).
    std::optional<JsonMessage> Seats(TestPhone& phone) { return phone.WaitFor("seats", Step()); }
    // Takes a match's player's seat; returns the secret.
    std::string TakeSeat(TestPhone& phone, const std::string& name)
    {
        phone.Send(R"({"type":"join","name":")" + name + R"("})");
        auto joined = phone.WaitFor("joined", Step());
        EXPECT_TRUE(joined) << name;
        EXPECT_EQ(joined ? joined->String("player").value_or("") : "", name);
        return joined ? joined->String("secret").value_or("") : "";
    }
    // Throws with a swipe for the turn the phone was told; true when the die went.
    bool Throw(TestPhone& phone, const JsonMessage& open)
    {
        JsonMessage swipe;
        swipe.Set("type", "swipe")
            .Set("turn", static_cast<uint32_t>(open.Number("turn").value_or(0)))
            .Set("x", 0.2)
            .Set("y", 0.9);
        phone.Send(swipe);
        return RunUntil([] { return die().thrown; }, 400);
    }
    void Frames(int n) { app->engine().RunFrames(n); }
    std::function<void()> Step()
    {
        return [this] { Frames(1); };
    }
    std::unique_ptr<TestPhone> Phone()
    {
        auto phone = std::make_unique<TestPhone>(phones->port(), room);
        EXPECT_TRUE(phone->connected());
        EXPECT_TRUE(phone->WaitFor("hello", Step()));
        return phone;
    }
    // A phone joins on the setup screen; returns its secret.
    std::string Join(TestPhone& phone, const std::string& name)
    {
        phone.Send(R"({"type":"join","name":")" + name + R"(","colour":3})");
        auto joined = phone.WaitFor("joined", Step());
        EXPECT_TRUE(joined) << name;
        return joined ? joined->String("secret").value_or("") : "";
    }
    static Player* Row(const std::string& name)
    {
        for (GameObject* row : GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG))
            if (Player* p = row->GetComponent<Player>(); p && p->playerName == name) return p;
        return nullptr;
    }
    // Frames run flat out; the network keeps real time, so each frame leaves it a moment.
    bool RunUntil(const std::function<bool()>& done, int frames = 3000)
    {
        for (int i = 0; i < frames && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // Until a message of that type with throw open came to the phone.
    std::optional<JsonMessage> UntilThrowOpen(TestPhone& phone)
    {
        for (int i = 0; i < 40; ++i) {
            auto status = phone.WaitFor("status", Step(), 2);
            if (status && status->Bool("throw") == true) return status;
            ConfirmMessages();
        }
        return std::nullopt;
    }
    // The text of the message on the screen.
    static std::string TaskText()
    {
        MessagePanel* panel = Overseer::instance ? Overseer::instance->messagePanel.get() : nullptr;
        return panel && panel->message ? panel->message->text : std::string();
    }
    static void ConfirmMessages()
    {
        MessagePanel* panel = Overseer::instance ? Overseer::instance->messagePanel.get() : nullptr;
        if (panel && panel->gameObject().activeInHierarchy() && panel->acceptButton)
            panel->acceptButton->Press();
    }
    void StartMatchWithTypedPlayer(const std::string& typed)
    {
        GameSettings::instance->AddPlayer();
        auto rows = GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG);
        rows.back()->GetComponentInChildren<InputField>()->SetText(typed);
        GameSettings::instance->StartGame();
        ASSERT_TRUE(
            RunUntil([] { return GameController::InScene() && GameController::InScene()->dice; }));
        Frames(5);
    }
    static Dice& die() { return *GameController::InScene()->dice; }

    TempFolder data;
    std::unique_ptr<GameApp> app;
    Phones* phones = nullptr;
    std::string room;
};
} // namespace

TEST_F(PhonesAtTheTable, APhoneJoinsAsARowWithItsSelfieAndThrowsOnItsTurnOnly)
{
    auto ann = Phone();
    Join(*ann, "Ann");
    EXPECT_TRUE(ann->WaitFor("status", Step()));
    Texture2D selfie(48, 64);
    selfie.Fill({200, 40, 40, 255});
    const std::vector<uint8_t> png = PngCodec::Encode(selfie);
    ann->Send(std::string(png.begin(), png.end()), true);
    ASSERT_TRUE(RunUntil([] { return Row("Ann") && Row("Ann")->hasPhoto(); }, 200));
    EXPECT_EQ(phones->phonesIn(), 1);

    StartMatchWithTypedPlayer("Bob");
    ASSERT_EQ(GameController::InScene()->gameData->playerName,
              (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_TRUE(GameController::InScene()->players[0]->hasPhoto()) << "the selfie is Ann's photo";

    // The saved match keeps who joined, as any player: name, colour and photo, no connection.
    Overseer::FlushSaves();
    auto saved = GameData::FromBytes(SavedMatch::LoadFile(Overseer::saveDirectory));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->playerName, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_TRUE(saved->photo[0].has_value());
    EXPECT_FALSE(saved->photo[1].has_value());

    // The board says how many phones are in.
    GameObject* count = GameObject::Find("PhonesIn");
    ASSERT_TRUE(count && count->activeInHierarchy());
    EXPECT_EQ(count->GetComponentInChildren<Text>()->text, "1 phone is in");

    // Ann's turn: her phone's swipe is the die's swipe.
    auto open = UntilThrowOpen(*ann);
    ASSERT_TRUE(open);
    const auto turn = static_cast<uint32_t>(open->Number("turn").value());
    JsonMessage swipe;
    swipe.Set("type", "swipe").Set("turn", turn).Set("x", 0.2).Set("y", 0.9);
    ann->Send(swipe);
    ASSERT_TRUE(RunUntil([] { return die().thrown; }, 400)) << "the phone's swipe threw the die";

    // The same swipe again, late: the throw it answered is over.
    ASSERT_TRUE(RunUntil([] {
        ConfirmMessages(); // a task Ann landed on, done on the shared screen
        return GameController::InScene()->activePlayer() == 1;
    }));
    ann->Send(swipe);
    RunUntil([] { return Log::Contains("Phones: ignored a swipe"); }, 1000);
    EXPECT_FALSE(die().thrown);
    // Out of her turn, or late for the throw it answered: the table may not have caught up with
    // the turn's passing in the frame the swipe came.
    EXPECT_TRUE(Log::Contains("Phones: ignored a swipe from Ann's phone out of their turn") ||
                Log::Contains("Phones: ignored a late swipe from Ann's phone"));
    // Bob has no phone: he throws on the shared screen, as ever.
    RunUntil([] { return GameController::InScene()->diceButton->IsInteractable(); }, 400);
    GameController::InScene()->diceButton->Press();
    ASSERT_TRUE(RunUntil([] { return die().isReady(); }, 400));
    die().Swipe({0, 300});
    EXPECT_TRUE(die().thrown);
}

TEST_F(PhonesAtTheTable, APhoneThatComesBackWithItsSecretIsTheSamePlayer)
{
    auto ann = Phone();
    const std::string secret = Join(*ann, "Ann");
    StartMatchWithTypedPlayer("Bob");
    ASSERT_TRUE(UntilThrowOpen(*ann));

    // The phone sleeps; the game keeps Ann, and hears who is in.
    ann->Close();
    ASSERT_TRUE(RunUntil([this] { return phones->phonesIn() == 0; }, 200));
    auto stranger = Phone();
    stranger->Send(R"({"type":"rejoin","secret":")" + std::string(32, 'f') + "\"}");
    EXPECT_TRUE(stranger->WaitFor("refused", Step()));

    auto back = Phone();
    back->Send(R"({"type":"rejoin","secret":")" + secret + "\"}");
    auto joined = back->WaitFor("joined", Step());
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->String("player"), "Ann");
    auto open = UntilThrowOpen(*back);
    ASSERT_TRUE(open);
    JsonMessage swipe;
    swipe.Set("type", "swipe")
        .Set("turn", static_cast<uint32_t>(open->Number("turn").value()))
        .Set("x", -0.3)
        .Set("y", 0.8);
    back->Send(swipe);
    EXPECT_TRUE(RunUntil([] { return die().thrown; }, 400));
    for (const LogLine& line : Log::Lines())
        EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

TEST_F(PhonesAtTheTable, AMatchNoPhoneJoinedStopsTheServer)
{
    StartMatchWithTypedPlayer("Bob");
    EXPECT_FALSE(phones->isOpen());
    EXPECT_EQ(HttpGet(phones->port(), "/" + room + "/").first, 0);
}

namespace {
// A match of Ann and Bob saved by an earlier run of the program, which no phone ever joined.
class PhonesAfterARestart : public PhonesAtTheTable {
  protected:
    void SetUp() override
    {
        OpenApp([](AppOptions& o) {
            o.newMatch = true;
            o.players = "Ann,Bob";
        });
        ASSERT_TRUE(RunUntil([] { return GameController::InScene() != nullptr; }, 100));
        Frames(5);
        app.reset(); // the window closes: the program ends
    }
    static std::vector<std::string> Free(const JsonMessage& seats) { return seats.Strings("free"); }
    static void CloseDialogs()
    {
        while (DialogStack::Back()) {
        }
    }
};
} // namespace

TEST_F(PhonesAfterARestart, ContinuedStraightAwayThePhonesTakeTheirSeatsFromTheMatchMenu)
{
    OpenApp([](AppOptions& o) { o.continueMatch = true; });
    ASSERT_TRUE(GameController::InScene());
    MatchMenu* menu = GameController::InScene()->gameObject().GetComponent<MatchMenu>();
    ASSERT_TRUE(menu);
    menu->Open();
    Frames(1);
    OpenJoining(MatchMenu::PHONES);

    // The page offers the match's players; no new player joins a match under way.
    auto ann = Phone();
    auto seats = Seats(*ann);
    ASSERT_TRUE(seats);
    EXPECT_EQ(Free(*seats), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(seats->Bool("newPlayers"), false);
    const std::string secret = TakeSeat(*ann, "Ann");

    // Another phone sees Ann's seat taken, and can't take it.
    auto other = Phone();
    seats = Seats(*other);
    ASSERT_TRUE(seats);
    EXPECT_EQ(Free(*seats), (std::vector<std::string>{"Bob"}));
    other->Send(R"({"type":"join","name":"Ann"})");
    EXPECT_TRUE(other->WaitFor("refused", Step()));

    // Under the panel and the menu nobody throws from a phone; closed, Ann throws from hers.
    auto status = ann->WaitFor("status", Step());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->Bool("throw"), false);
    CloseDialogs();
    auto open = UntilThrowOpen(*ann);
    ASSERT_TRUE(open);
    ASSERT_TRUE(Throw(*ann, *open));

    // The page reloads: it comes back with its secret, as Ann, the TV doing nothing.
    ann->Close();
    ASSERT_TRUE(RunUntil([this] { return phones->phonesIn() == 0; }, 200));
    auto reloaded = Phone();
    reloaded->Send(R"({"type":"rejoin","secret":")" + secret + "\"}");
    auto back = reloaded->WaitFor("joined", Step());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->String("player"), "Ann");
    EXPECT_EQ(phones->phonesIn(), 1);
    for (const LogLine& line : Log::Lines())
        EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

TEST_F(PhonesAfterARestart, OnTheSetupScreenAPhoneTakesASavedPlayersSeatAndContinueKeepsIt)
{
    OpenApp();
    ASSERT_TRUE(GameSettings::instance->continueButton->interactable);
    const size_t rows = GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG).size();
    OpenJoining("JoinWithPhones");

    auto bob = Phone();
    auto seats = Seats(*bob);
    ASSERT_TRUE(seats);
    EXPECT_EQ(Free(*seats), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(seats->Bool("newPlayers"), true) << "a new match may still be set up";
    TakeSeat(*bob, "Bob");
    Frames(2);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG).size(), rows)
        << "a seat taken adds no row";
    EXPECT_TRUE(GameSettings::instance->continueButton->interactable);

    CloseDialogs();
    GameSettings::instance->Continue();
    ASSERT_TRUE(
        RunUntil([] { return GameController::InScene() && GameController::InScene()->dice; }));
    EXPECT_TRUE(phones->isOpen()) << "a match a phone joined keeps listening";
    // Ann has no phone: she throws on the shared screen; then Bob's phone has the throw.
    ASSERT_TRUE(RunUntil([] { return GameController::InScene()->diceButton->IsInteractable(); }));
    GameController::InScene()->diceButton->Press();
    ASSERT_TRUE(RunUntil([] { return die().isReady(); }, 400));
    die().Swipe({0, 300});
    auto open = UntilThrowOpen(*bob);
    ASSERT_TRUE(open);
    EXPECT_EQ(GameController::InScene()->activePlayer(), 1);
    EXPECT_TRUE(Throw(*bob, *open));
}

TEST_F(PhonesAtTheTable, NoPhoneThrowsWhileADialogCoversTheBoard)
{
    auto ann = Phone();
    Join(*ann, "Ann");
    StartMatchWithTypedPlayer("Bob");
    auto open = UntilThrowOpen(*ann);
    ASSERT_TRUE(open);
    MatchMenu* menu = GameController::InScene()->gameObject().GetComponent<MatchMenu>();
    ASSERT_TRUE(menu);

    // The menu opens just as the phone throws: the swipe of the open throw does nothing.
    menu->Open();
    EXPECT_FALSE(Throw(*ann, *open));
    auto covered = ann->WaitFor("status", Step());
    ASSERT_TRUE(covered);
    EXPECT_EQ(covered->Bool("throw"), false);
    EXPECT_TRUE(Log::Contains("Phones: ignored"));

    // The die already waiting for a swipe (the dice button pressed on the screen): the same.
    menu->Close();
    open = UntilThrowOpen(*ann);
    ASSERT_TRUE(open);
    GameController::InScene()->diceButton->Press();
    ASSERT_TRUE(RunUntil([] { return die().isReady(); }, 400));
    menu->Open();
    Frames(1);
    EXPECT_FALSE(Throw(*ann, *open));
    EXPECT_FALSE(die().thrown);

    // Resumed, the phone is told the throw again, with a new turn number, and throws.
    menu->Close();
    auto again = UntilThrowOpen(*ann);
    ASSERT_TRUE(again);
    EXPECT_NE(again->Number("turn"), open->Number("turn"));
    EXPECT_TRUE(Throw(*ann, *again));
}

TEST_F(PhonesAfterARestart, ATasksClockRunsFromThePhoneAndKeepsItsSecondsAcrossAClose)
{
    // Ann stands on Family's task with a 15-second clock, its field about to act.
    OpenApp([](AppOptions& o) {
        o.newMatch = true;
        o.players = "Ann,Bob";
        o.board = "Family";
    });
    Frames(5);
    app.reset();
    const std::string save = data.path() / "GameData.dat";
    auto record = SavedMatch::Load(save);
    ASSERT_TRUE(record);
    record->fieldNR[0] = 21;
    record->activePlayer = 0;
    record->turnStage = static_cast<int>(TurnStage::FieldPending);
    ASSERT_TRUE(File::WriteAllBytes(save, record->ToBytes()));

    auto seatAnn = [this]() -> std::unique_ptr<TestPhone> {
        OpenApp([](AppOptions& o) { o.continueMatch = true; });
        GameController::InScene()->gameObject().GetComponent<MatchMenu>()->Open();
        Frames(1);
        OpenJoining(MatchMenu::PHONES);
        auto ann = Phone();
        TakeSeat(*ann, "Ann");
        CloseDialogs();
        return ann;
    };
    auto clockOf = [this](TestPhone& phone, const std::function<bool(const JsonMessage&)>& done) {
        // The clock of the first status that has it as asked.
        for (int i = 0; i < 100; ++i) {
            auto status = phone.WaitFor("status", Step(), 1);
            auto clock = status ? status->Member("clock") : std::nullopt;
            if (clock && done(*clock)) return clock;
        }
        return std::optional<JsonMessage>{};
    };

    float leftAtClose = 0;
    {
        auto ann = seatAnn();
        auto waiting =
            clockOf(*ann, [](const JsonMessage& c) { return c.Bool("offered") == true; });
        ASSERT_TRUE(waiting);
        EXPECT_EQ(waiting->Bool("running"), false);
        EXPECT_EQ(waiting->Number("seconds"), 15);
        ann->Send(R"({"type":"clock","task":")" + TaskText() + "\"}");
        auto running = clockOf(*ann, [](const JsonMessage& c) {
            return c.Bool("running") == true && c.Number("seconds").value_or(99) <= 12;
        });
        ASSERT_TRUE(running) << "the phone started the clock and sees it count";
        TaskClock* clock = Overseer::instance->messagePanel->GetComponent<TaskClock>();
        ASSERT_TRUE(clock->running());
        leftAtClose = clock->secondsLeft();
        app.reset(); // the window closes while the clock runs
    }
    auto ann = seatAnn();
    auto back = clockOf(*ann, [](const JsonMessage& c) { return c.Bool("running") == true; });
    ASSERT_TRUE(back);
    EXPECT_LE(back->Number("seconds").value_or(99), std::ceil(leftAtClose) + 1);

    // Her Done under the TV's menu does nothing; with the menu closed it ends her turn.
    const std::string done = R"({"type":"done","task":")" + TaskText() + "\"}";
    MatchMenu* menu = GameController::InScene()->gameObject().GetComponent<MatchMenu>();
    menu->Open();
    ann->Send(done);
    ASSERT_TRUE(RunUntil([] { return Log::Contains("Phones: ignored a Done"); }, 400));
    EXPECT_EQ(GameController::InScene()->activePlayer(), 0);
    menu->Close();
    bool taskBack = false;
    RunUntil(
        [&] {
            auto status = taskBack ? std::nullopt
                                   : ann->WaitFor(
                                         "status", [] {}, 0.01);
            taskBack = taskBack || (status && !status->String("task").value_or("").empty());
            return taskBack;
        },
        400);
    ASSERT_TRUE(taskBack) << "the task is Ann's again on her phone";
    ann->Send(done);
    EXPECT_TRUE(RunUntil([] { return GameController::InScene()->activePlayer() == 1; }, 400));
}

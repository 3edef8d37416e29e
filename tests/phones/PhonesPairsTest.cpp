// Phones × what the shared screen does beside them: the program headless, its server on
// 127.0.0.1, a phone over loopback.
#include "app/GameApp.h"
#include "match/GameController.h"
#include "phones/Phones.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogStack.h"
#include "platform/ui/InputField.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"
#include "setup/GameSettings.h"
#include "tests/phones/TestPhone.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Runs the whole program headless inside the test and drives it from two sides: scripted keys and
// direct presses act on the shared screen, a loopback WebSocket client acts as one player's phone.
// SetUp opens joining by phone and waits for the server's hello, so a test begins with its own
// join message. The fixture runs the game's frames itself, so waits on the phone are given Step(),
// which advances the game between polls.
class PhonesPairs : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        Log::Clear();
        AppOptions options;
        options.headless = true;
        options.fixedDt = 1.0f / 20;
        options.width = 1280;
        options.height = 720;
        options.dataDir = data.path().string();
        options.assetsDir = OMBRELUNE_BUILD_DATA;
        options.lang = "English";
        options.camera = "none";
        options.phonesPort = 0;
        app = std::make_unique<GameApp>(options);
        ASSERT_EQ(app->Open(), 0);
        Frames(2);
        GameObject* open = GameObject::Find("JoinWithPhones");
        ASSERT_TRUE(open);
        open->GetComponent<Button>()->Press();
        Frames(1);
        Phones* phones = Phones::Of();
        ASSERT_TRUE(phones && phones->isOpen());
        const std::string& link = phones->address(); // http://<address>:<port>/<room>/
        const size_t end = link.size() - 1, start = link.rfind('/', end - 1) + 1;
        phone = std::make_unique<TestPhone>(phones->port(), link.substr(start, end - start));
        ASSERT_TRUE(phone->connected());
        ASSERT_TRUE(phone->WaitFor("hello", Step()));
    }
    void Frames(int n) { app->engine().RunFrames(n); }
    std::function<void()> Step()
    {
        // The short sleep gives network threads real time; frames alone could use up a counted
        // loop before a message arrives.
        return [this] {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        };
    }
    void Key(KeyCode key)
    {
        ScriptedInput& input = app->engine().GetSubsystem<InputSystem>()->scripted();
        input.KeyDown(key);
        // A frame runs while the key is down, so the press is there for a frame to see.
        Frames(1);
        input.KeyUp(key);
        Frames(2);
    }
    // The phone's status once it satisfies the check; none within a few seconds.
    std::optional<JsonMessage> UntilStatus(const std::function<bool(const JsonMessage&)>& check)
    {
        // At most 40 waits of 0.25 s, about 10 s. WaitFor drops statuses older than the one it
        // returns, so the check must describe a state that lasts, not a passing one.
        for (int i = 0; i < 40; ++i) {
            auto status = phone->WaitFor("status", Step(), 0.25);
            if (status && check(*status)) return status;
        }
        return std::nullopt;
    }
    static GameController& match() { return *GameController::InScene(); }
    static bool TaskShown()
    {
        MessagePanel* panel = Overseer::instance->messagePanel.get();
        return panel && panel->gameObject().activeInHierarchy();
    }

    // Members are destroyed in reverse order: the phone goes first, then the program, and the data
    // folder outlives both.
    TempFolder data;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<TestPhone> phone;
};

// The shared screen's menu ("Paused") opened over a phone player's task: the phone stops
// offering Done, and a Done that was already on its way is not taken; at Resume the task is
// on the phone again and its Done passes the turn.
TEST_F(PhonesPairs, TheMatchMenuOverATaskHoldsThePhonesDone)
{
    phone->Send(R"({"type":"join","name":"Ann","colour":3})");
    ASSERT_TRUE(phone->WaitFor("joined", Step()));
    GameSettings::instance->AddPlayer();
    GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG)
        .back()
        ->GetComponentInChildren<InputField>()
        ->SetText("Bob");
    GameSettings::instance->StartGame();
    ASSERT_TRUE(UntilStatus([](const JsonMessage& s) { return s.Bool("throw") == true; }));

    // Ann lands on field 2 of the Standard board, a task.
    match().diceButton->Press();
    Frames(2);
    match().MoveActivePlayer(2);
    // Relies on each status carrying a task field, empty while no task is offered.
    auto task = UntilStatus([](const JsonMessage& s) { return !s.String("task")->empty(); });
    ASSERT_TRUE(task) << "the task never came to Ann's phone";
    // Kept because a Done message names its task by this text.
    const std::string taskText = *task->String("task");

    Key(KeyCode::Escape);
    ASSERT_NE(DialogStack::Find("MatchMenu"), nullptr) << "the menu opened over the task";
    EXPECT_TRUE(UntilStatus([](const JsonMessage& s) { return s.String("task")->empty(); }))
        << "the phone still offers Done under the menu";
    phone->Send(R"({"type":"done","task":")" + taskText + R"("})");
    // An ignored message gives nothing to wait for, so 40 steps, at least 12 ms of real time, let
    // the Done arrive and show any effect.
    for (int i = 0; i < 40; ++i)
        Step()();
    EXPECT_TRUE(TaskShown()) << "the task was done under the menu";
    EXPECT_EQ(match().activePlayer(), 0);
    EXPECT_NE(DialogStack::Find("MatchMenu"), nullptr);

    Key(KeyCode::Escape); // Resume
    ASSERT_TRUE(UntilStatus([&](const JsonMessage& s) { return s.String("task") == taskText; }));
    phone->Send(R"({"type":"done","task":")" + taskText + R"("})");
    // Stops once the turn leaves player 0; the cap of 200 steps lets a lost Done fail below
    // instead of hanging.
    for (int i = 0; i < 200 && match().activePlayer() == 0; ++i)
        Step()();
    EXPECT_FALSE(TaskShown());
    EXPECT_EQ(match().activePlayer(), 1) << "Done on the phone passes the turn";
}

} // namespace

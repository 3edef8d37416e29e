// The sounds a match makes, heard through the silent audio backend's log of what it played:
// a hop per field walked, a fanfare per player home, a jingle per task and a whoosh per field
// that sends a token on; the die knocks when it lands hard and stays quiet when it only rests;
// the Sounds switch silences all of them and leaves the music alone.
#include "tests/e2e/match/MatchApp.h"

#include "match/Dice.h"
#include "match/DieSounds.h"
#include "platform/media/AudioSource.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/SilentAudio.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/DiceTable.h"
#include "services/AudioManager.h"
#include "services/SoundEffects.h"

#include <algorithm>

namespace {

SilentAudio& Recorder()
{
    auto* silent = dynamic_cast<SilentAudio*>(&AudioSystem::Backend());
    EXPECT_NE(silent, nullptr) << "a headless run plays on the silent backend";
    static SilentAudio none;
    return silent ? *silent : none;
}

int Played(const std::string& prefix)
{
    const auto& log = Recorder().played();
    return static_cast<int>(std::count_if(
        log.begin(), log.end(), [&](const auto& p) { return p.clip.rfind(prefix, 0) == 0; }));
}

// Plays turns of the given numbers, pressing every message's button but the winner's.
void PlayTurns(MatchApp& app, const std::vector<int>& throws)
{
    for (int n : throws) {
        ASSERT_TRUE(MatchApp::WaitingForThrow());
        app.Throw(n);
        while (app.UntilTurnEndsOrMessage() && !MatchApp::MessageText().ends_with(" wins!"))
            app.Confirm();
    }
}

TEST(Sounds, AHopPerFieldWalkedAndAFanfarePerPlayerHome)
{
    TempFolder data;
    MatchApp app(data, {});
    // Ann and Bob race on six plain fields, play on until both are home.
    app.Play(NumberBoard("Sixes", 6), Record({"Ann", "Bob"}, 1));
    Recorder().ClearPlayed();

    // Ann 0-2, Bob 0-3, Ann 2-6 (home; the step past the end is no hop), Bob 3-5, Bob 5-6.
    PlayTurns(app, {2, 3, 5, 2, 1});
    ASSERT_TRUE(MatchApp::MessageText().ends_with(" wins!"));
    EXPECT_EQ(Played("hop"), 2 + 3 + 4 + 2 + 1);
    EXPECT_EQ(Played("fanfare"), 2); // once for each player home, the winner included
    EXPECT_EQ(Played("knock"), 0);   // these throws were reported, not thrown
}

TEST(Sounds, TasksJingleAndFieldsThatSendATokenOnWhoosh)
{
    TempFolder data;
    MatchApp app(data, {});
    app.Play(
        NumberBoard(
            "Tasks", 8,
            [](int n) -> std::string {
                if (n == 2)
                    return "<field number=\"2\" " + NumberBoardAt(2) +
                           R"( kind="task" key="TaskCompliment"/>)";
                if (n == 3)
                    return "<field number=\"3\" " + NumberBoardAt(3) +
                           R"( kind="moving" fieldsToMove="2" forward="true" key="MoveTailwind"/>)";
                return {};
            }),
        Record({"Ann", "Bob"}));
    Recorder().ClearPlayed();
    PlayTurns(app, {2, 3});
    EXPECT_EQ(Played("jingle"), 1);
    EXPECT_EQ(Played("whoosh"), 1);
    EXPECT_EQ(Played("hop"), 2 + 3 + 2);
}

TEST(Sounds, TheSoundsSwitchSilencesTheSoundsAndNotTheMusic)
{
    TempFolder data;
    MatchApp app(data, {});
    SoundEffects::SetSoundsOn(false);
    app.Play(NumberBoard("Quiet", 6), Record({"Ann", "Bob"}));
    Recorder().ClearPlayed();
    PlayTurns(app, {3, 2}); // presses, walks
    EXPECT_EQ(Recorder().played().size(), 0u);
    EXPECT_TRUE(AppObject::Theme() == nullptr ||
                AudioManager::instance->GetComponent<AudioSource>()->isPlaying());

    SoundEffects::SetSoundsOn(true);
    PlayTurns(app, {1});
    EXPECT_EQ(Played("hop"), 1);
    EXPECT_GE(Played("click"), 1);
}

// The die's own pull, without its throw logic.
class Pull final : public Component {
  public:
    float force = 0;

  private:
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce({0, 0, force}); }
};

// The real die on the real table, dropped from a height or laid on the felt.
struct Drop {
    float height;    // world units above the felt, to the die's lowest face
    float downSpeed; // world units per second toward the felt at the start
    bool knocks;
};

TEST(Sounds, TheDieKnocksWhenItLandsHardAndStaysQuietAtRest)
{
    const Drop drops[] = {
        {0.0f, 0, false},                 // laid on the felt: it only rests there
        {0.05f, 0, false},                // a nudge
        {DiceTable::DIE_LIFT, 0, true},   // the drop at the start of every throw
        {DiceTable::DIE_LIFT, 300, true}, // a hard throw
    };
    for (const Drop& d : drops) {
        TempFolder data;
        MatchApp app(data, {});
        app.Play(NumberBoard("Felt", 4), Record({"Ann", "Bob"}));
        Dice* die = nullptr;
        for (GameObject* go : GameObject::AllInHierarchyOrder())
            if (Dice* found = go->GetComponent<Dice>()) die = found;
        ASSERT_NE(die, nullptr);
        die->SetEnabled(false); // its own pull is replaced by the test's, the same size
        Rigidbody* body = die->GetComponent<Rigidbody>();
        body->SetKinematic(false);
        body->transform().SetPosition({0, 0, -DiceTable::DIE_EDGE / 2 - d.height});
        body->SetVelocity({0, 0, d.downSpeed});
        die->gameObject().AddComponent<Pull>()->force = die->gravity;
        Recorder().ClearPlayed();
        app.Frames(60);
        int knocks = Played("knock-felt");
        if (d.knocks) {
            EXPECT_GE(knocks, 1) << "height " << d.height;
            EXPECT_LE(knocks, 8) << "height " << d.height; // a few bounces, no machine-gun
        } else {
            EXPECT_EQ(knocks, 0) << "height " << d.height;
        }
        // Knocks are never closer together than the die's gap.
        const auto& log = Recorder().played();
        for (size_t i = 1; i < log.size(); ++i)
            EXPECT_GE(log[i].at - log[i - 1].at, die->GetComponent<DieSounds>()->minGap - 1e-4f);
    }
}

} // namespace

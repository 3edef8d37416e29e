// Whole matches on the Standard board, headless, the program opened by its own flags and every
// throw reported as the die reports it: to the end in both game modes, on file after every
// turn and gone at the end, and a match left in the middle of a turn resumed at its start.
#include "tests/e2e/match/MatchApp.h"

#include "match/SavedMatch.h"
#include "platform/system/File.h"
#include "services/LoadGame.h"

#include <random>

namespace {

// What one PlayToTheEnd call saw. turns counts the winning turn too, because the loop's increment
// still runs after over is set; over left false means that maxTurns ran out first.
struct Outcome {
    int turns = 0;
    bool over = false;
    std::string winnerMessage;
    std::vector<std::string> popups; // the finishers' notices, in order
};

// The ending is matched rather than the whole text because the winner's name varies. MessageShown
// is asked as well, so the text alone does not count as an announcement.
bool WinnerShown()
{
    const std::string text = MatchApp::MessageText();
    return MatchApp::MessageShown() && text.size() > 5 && text.ends_with(" wins!");
}

// Plays turns with numbers from the seed until the winner is announced.
Outcome PlayToTheEnd(MatchApp& app, uint32_t seed, int maxTurns = 600)
{
    // The standard fixes the numbers mt19937 gives for a seed, so a seed replays the same match
    // everywhere. The remainder keeps that true, where a standard distribution may differ between
    // libraries: 13 % 6 + 1 is a throw of 2.
    std::mt19937 dice(seed);
    Outcome out;
    std::string lastPopup;
    for (; out.turns < maxTurns && !out.over; ++out.turns) {
        EXPECT_TRUE(MatchApp::WaitingForThrow()) << "turn " << out.turns;
        app.Throw(static_cast<int>(dice() % 6) + 1);
        // One turn can show several messages. UntilTurnEndsOrMessage gives true for a message to
        // answer and false once the turn has passed, so this loop ends at the passing or at the
        // winner.
        for (;;) {
            bool message = app.UntilTurnEndsOrMessage();
            // The popup text is polled, not signalled, so a notice that stays up over several
            // messages is recorded once, when it changes. Two equal notices in a row would count
            // as one.
            if (MatchApp::PopupText() != lastPopup) {
                lastPopup = MatchApp::PopupText();
                out.popups.push_back(lastPopup);
            }
            if (!message) {
                // The turn has passed: the match is on file as it stands now.
                auto saved = SavedMatch::Load(Overseer::saveDirectory);
                EXPECT_TRUE(saved) << "turn " << out.turns;
                if (saved) {
                    EXPECT_EQ(saved->activePlayer, MatchApp::controller().activePlayer());
                    for (size_t i = 0; i < MatchApp::controller().players.size(); ++i)
                        EXPECT_EQ(saved->fieldNR[i], MatchApp::FieldOf(static_cast<int>(i)));
                }
                break;
            }
            // Checked before Confirm, so the winner's message is still open when the function
            // returns and the caller can examine the finished match behind it.
            if (WinnerShown() && !MatchApp::controller().players.empty()) {
                out.over = true;
                out.winnerMessage = MatchApp::MessageText();
                break;
            }
            app.Confirm(); // the task is done, or the token goes where the field sends it
        }
    }
    return out;
}

TEST(WholeMatch, FourPlayersModeZeroPlayToTheEnd)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob,Cy,Dee", .mode = 0});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(1);
    ASSERT_EQ(LoadGame::GetActiveSceneName(), "Standard");
    Outcome out = PlayToTheEnd(app, 7);
    ASSERT_TRUE(out.over) << out.turns << " turns";
    GameController& c = MatchApp::controller();
    EXPECT_EQ(MatchApp::FieldOf(c.winner()), 40);
    EXPECT_EQ(out.winnerMessage, MatchApp::player(c.winner()).playerName + " wins!");
    // Mode 0 ends with its first winner: no finisher's notice appears and no player is marked
    // finished, not even the winner.
    EXPECT_TRUE(out.popups.empty());
    EXPECT_FALSE(File::Exists(Overseer::saveDirectory));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(MatchApp::player(i).finished);

    // Closes the winner's message that PlayToTheEnd left open. The checks on the controller come
    // before this, since the scene changes afterwards.
    app.Confirm();
    app.Frames(2);
    EXPECT_EQ(LoadGame::GetActiveSceneName(), "CustomizeGame");
}

TEST(WholeMatch, FourPlayersModeOnePlayUntilEveryoneIsHome)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob,Cy,Dee", .mode = 1});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(1);
    Outcome out = PlayToTheEnd(app, 11);
    ASSERT_TRUE(out.over) << out.turns << " turns";
    GameController& c = MatchApp::controller();
    EXPECT_EQ(c.state.finishedCount(), 4);
    // Ghost numbers 45..42 in finishing order; three popups, the last ends in 3.
    std::vector<int> ghosts;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(MatchApp::player(i).finished);
        ghosts.push_back(MatchApp::FieldOf(i));
    }
    // Which player finishes when depends on the throws, so the fields are sorted and compared as a
    // set.
    std::sort(ghosts.begin(), ghosts.end());
    EXPECT_EQ(ghosts, (std::vector<int>{42, 43, 44, 45}));
    ASSERT_EQ(out.popups.size(), 3u);
    for (int place = 1; place <= 3; ++place)
        EXPECT_TRUE(out.popups[place - 1].ends_with("Place: " + std::to_string(place)));
    // 45 is the first number given out, so the winner is whoever finished first, not whoever ended
    // the match.
    EXPECT_EQ(MatchApp::FieldOf(c.winner()), 45);
    EXPECT_EQ(out.winnerMessage, MatchApp::player(c.winner()).playerName + " wins!");
    EXPECT_FALSE(File::Exists(Overseer::saveDirectory));
}

TEST(WholeMatch, AMatchLeftDuringATurnResumesAtThatMomentOfTheTurn)
{
    enum class LeftWhile { Walking, ReadingATask };
    for (LeftWhile left : {LeftWhile::Walking, LeftWhile::ReadingATask}) {
        TempFolder data;
        // Kept outside the inner block because the app that supplies these values is destroyed
        // before the resumed one is compared with them.
        std::vector<int> fieldsWhenLeft;
        std::vector<std::string> names;
        std::string message;
        int active = -1;
        {
            MatchApp app(data, {.players = "Ann,Bob,Cy,Dee", .mode = 1});
            app.Frames(1);
            // Here the limit of 3 stops play after three whole turns, so the match is left with
            // some history behind it.
            PlayToTheEnd(app, 3, 3);
            std::mt19937 dice(5);
            for (int tries = 0; tries < 200; ++tries) {
                ASSERT_TRUE(MatchApp::WaitingForThrow());
                // Read before the throw, as the active player changes once a turn passes.
                active = MatchApp::controller().activePlayer();
                app.Throw(static_cast<int>(dice() % 6) + 1);
                if (left == LeftWhile::Walking) {
                    // Three frames are too few for the token to arrive, which the Settled check
                    // confirms before the match is abandoned.
                    app.Frames(3);
                    ASSERT_FALSE(MatchApp::Settled());
                    break;
                }
                bool shown = app.UntilTurnEndsOrMessage();
                // The button's text tells a task from other messages. Only a turn's first message
                // is tested; otherwise the loop below confirms everything until the turn passes,
                // and the next player throws.
                if (shown && MatchApp::MessageButtonText() == "Done!") {
                    message = MatchApp::MessageText();
                    break;
                }
                while (shown) {
                    app.Confirm();
                    shown = app.UntilTurnEndsOrMessage();
                }
            }
            for (const MatchPlayer& p : MatchApp::controller().state.players) {
                fieldsWhenLeft.push_back(p.field);
                names.push_back(p.name);
            }
        } // the app ends here, in the middle of the turn

        MatchApp resumed(data, {.resume = true});
        ASSERT_EQ(resumed.exitCode, 0);
        resumed.Frames(1);
        EXPECT_EQ(LoadGame::GetActiveSceneName(), "Standard");
        ASSERT_EQ(MatchApp::controller().players.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(MatchApp::player(i).playerName, names[i]);
            EXPECT_EQ(MatchApp::controller().state.players[i].field, fieldsWhenLeft[i]) << i;
        }
        EXPECT_EQ(MatchApp::controller().activePlayer(), active);
        EXPECT_FALSE(MatchApp::WaitingForThrow()) << "the turn goes on: no new throw";
        // A task being read must come back with the same text, while a walk comes back at the
        // stage after the throw, with the tokens on their stored fields.
        if (left == LeftWhile::ReadingATask) {
            ASSERT_TRUE(MatchApp::MessageShown());
            EXPECT_EQ(MatchApp::MessageText(), message);
        } else {
            EXPECT_EQ(MatchApp::controller().state.stage, TurnStage::Thrown);
        }
        // The resumed app was given no mode, so 1 can only have come from the data folder.
        EXPECT_EQ(MatchApp::controller().gameData->gameMode, 1);
    }
}

} // namespace

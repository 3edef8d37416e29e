// The turn's rules on MatchState alone: which action each stage allows, what landing on each kind
// of field does, finishing, the winner, rests and swaps.
#include "match/MatchState.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <tuple>

namespace {

// 0 start, 1 number, 2 task with a clock, 3 to field 1, 4 two back, 5 swap, 6 rest, 7 task,
// 8 number, 9 the finish.
std::vector<TrackField> Track()
{
    // The values after the kind are moveTo, steps and seconds, each used only by the kinds that
    // need it. The last field is an ordinary number: it is the finish by its place on the track,
    // not by its kind.
    return {{FieldKind::Start},     {FieldKind::Number},        {FieldKind::Task, 0, 0, 30},
            {FieldKind::MoveTo, 1}, {FieldKind::Moving, 0, -2}, {FieldKind::Swap},
            {FieldKind::Rest},      {FieldKind::Task},          {FieldKind::Number},
            {FieldKind::Number}};
}

MatchState Fresh(MatchMode mode = MatchMode::FirstHomeWins)
{
    // All three stand on field 0 with Ann, player 0, to throw, so in a fresh match the pips of the
    // first throw are also the number of the field reached.
    MatchState s;
    s.players = {{"Ann"}, {"Bob"}, {"Cy"}};
    s.track = Track();
    s.mode = mode;
    return s;
}

// The active player throws and walks to the field, which has not acted yet.
void LandBy(MatchState& s, int pips)
{
    // An ASSERT that fails in a helper leaves only the helper; the test that called it goes on.
    const int who = s.active;
    ASSERT_TRUE(s.Throw(who, pips));
    ASSERT_TRUE(s.Land(who, s.walkingTo()));
    ASSERT_EQ(s.stage, TurnStage::FieldPending);
}

// Applying a number field passes the turn at once, so s.active may already be the next player
// afterwards. Other kinds stop at a message that waits for Confirm.
void LandAndApply(MatchState& s, int pips)
{
    LandBy(s, pips);
    ASSERT_TRUE(s.ApplyField());
}

// A whole turn: a shown message is read and its button pressed.
void PlayTurn(MatchState& s, int pips)
{
    // Taken before the landing, as the field may pass the turn.
    const int who = s.active;
    LandAndApply(s, pips);
    if (s.stage == TurnStage::TaskShown) {
        ASSERT_TRUE(s.Confirm(who));
    }
}

// Gathers what the actions change into one value that can be compared with ==. A part of the state
// not listed here, such as clockLeftMs or news, can change without the comparison noticing, so new
// turn state belongs in this tuple.
auto Snapshot(const MatchState& s)
{
    std::vector<std::tuple<int, bool, int>> players;
    for (const MatchPlayer& p : s.players)
        players.emplace_back(p.field, p.finished, p.turnsToMiss);
    std::vector<std::pair<int, int>> walks;
    for (const MatchState::Walk& w : s.walks)
        walks.emplace_back(w.player, w.to);
    return std::tuple(players, walks, s.active, s.winner, s.stage, s.thrown, s.offer, s.walkActs);
}

// ---------------------------------------------------------------- each action in each stage

struct StageCase {
    // The name becomes part of the test's name, where GoogleTest takes no spaces or punctuation.
    const char* name;
    // Brings a fresh match to the stage, mostly by real actions, so that the rest of the state
    // agrees with it.
    std::function<void(MatchState&)> reach;
    TurnStage stage;
    // Allowed: throw by the active player, throw by another, land at the walk's end, land
    // elsewhere, apply the field, start the clock, confirm by the active player, by another.
    std::array<bool, 8> allowed;
};

// GoogleTest finds this by its argument's type and prints the name in place of the raw bytes of
// the case.
void PrintTo(const StageCase& c, std::ostream* out)
{
    *out << c.name;
}

const StageCase STAGE_CASES[] = {
    {"AwaitingThrow",
     [](MatchState&) {},
     TurnStage::AwaitingThrow,
     {true, false, false, false, false, false, false, false}},
    {"Thrown",
     [](MatchState& s) { s.Throw(0, 2); },
     TurnStage::Thrown,
     {false, false, true, false, false, false, false, false}},
    {"Walking",
     [](MatchState& s) {
         // Field 3 only shows its message at first; the confirm starts the walk to field 1. That
         // second walk has the stage Walking, while the one after a throw has Thrown.
         LandAndApply(s, 3); // to field 1
         s.Confirm(0);
     },
     TurnStage::Walking,
     {false, false, true, false, false, false, false, false}},
    {"FieldPending",
     [](MatchState& s) { LandBy(s, 2); },
     TurnStage::FieldPending,
     {false, false, false, false, true, false, false, false}},
    {"TaskShown",
     [](MatchState& s) { LandAndApply(s, 2); },
     TurnStage::TaskShown,
     {false, false, false, false, false, true, true, false}},
    {"TimerRunning",
     [](MatchState& s) {
         // Field 2 is the task with a clock. Once it runs it can't be started again, but the task
         // can still be confirmed before the time is up.
         LandAndApply(s, 2);
         s.StartClock(0);
     },
     TurnStage::TimerRunning,
     {false, false, false, false, false, false, true, false}},
    {"Over",
     [](MatchState& s) {
         // One step before the finish on 9, so a throw of 1 wins the match.
         s.players[0].field = 8;
         LandAndApply(s, 1);
     },
     TurnStage::Over,
     {false, false, false, false, false, false, false, false}},
};

class StageTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageTest, EachActionIsAllowedOnlyWhereTheTurnHasGotToAndARefusalChangesNothing)
{
    const StageCase& c = GetParam();
    MatchState start = Fresh();
    c.reach(start);
    ASSERT_EQ(start.stage, c.stage);
    ASSERT_EQ(start.Problem(), "");
    const int other = 1;
    // walker() and walkingTo() are negative when nobody walks. Player 0 and the next field stand
    // in then, so that Land is refused for the stage and not for a senseless argument.
    const int walker = start.walker() >= 0 ? start.walker() : 0;
    const int end = start.walkingTo() >= 0 ? start.walkingTo() : start.players[0].field + 1;
    // The order must match that of StageCase::allowed, as the two are compared by index. The wrong
    // landing is one field short of the end, except that an end of 1 uses 2, so that it never
    // names the start.
    const std::function<bool(MatchState&)> actions[] = {
        [](MatchState& s) { return s.Throw(0, 4); },
        [&](MatchState& s) { return s.Throw(other, 4); },
        [&](MatchState& s) { return s.Land(walker, end); },
        [&](MatchState& s) { return s.Land(walker, end == 1 ? 2 : end - 1); },
        [](MatchState& s) { return s.ApplyField(); },
        [](MatchState& s) { return s.StartClock(0); },
        [](MatchState& s) { return s.Confirm(0); },
        [&](MatchState& s) { return s.Confirm(other); },
    };
    for (size_t i = 0; i < std::size(actions); ++i) {
        // Every action gets its own copy, so one that is allowed can't spoil the stage for the
        // next.
        MatchState s = start;
        EXPECT_EQ(actions[i](s), c.allowed[i]) << "action " << i;
        // An allowed action must change the state and a refused one must leave it alone. Both must
        // keep it free of problems.
        EXPECT_EQ(Snapshot(s) != Snapshot(start), c.allowed[i]) << "action " << i;
        EXPECT_EQ(s.Problem(), "") << "action " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Turn, StageTest, ::testing::ValuesIn(STAGE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MatchStateTest, AThrowOutsideTheDiesFacesIsRefused)
{
    for (int pips : {0, 7, -1}) {
        MatchState s = Fresh();
        EXPECT_FALSE(s.Throw(0, pips)) << pips;
        EXPECT_EQ(s.stage, TurnStage::AwaitingThrow);
    }
}

// ---------------------------------------------------------------- landing on each kind

struct LandingCase {
    const char* name;
    int pips;
    TurnStage shown; // after the field applies
    // True where the message offers a walk, which is the same in these cases as sendsTo being 0 or
    // more.
    bool offer;
    int sendsTo;     // the walk the confirm starts, -1: the confirm passes the turn
    TurnStage there; // after that walk's end applies; unused without a walk
};

void PrintTo(const LandingCase& c, std::ostream* out)
{
    *out << c.name;
}

// The player starts on 0, so pips names the field. Field 4 sends two back, to the task on 2, which
// then shows its own message. The swap offers nothing because the others are still on the start,
// behind the lander.
const LandingCase LANDING_CASES[] = {
    {"Number", 1, TurnStage::AwaitingThrow, false, -1, {}},
    {"Task", 2, TurnStage::TaskShown, false, -1, {}},
    {"MoveToAndTheNumberThere", 3, TurnStage::TaskShown, true, 1, TurnStage::AwaitingThrow},
    {"MovingBackToATask", 4, TurnStage::TaskShown, true, 2, TurnStage::TaskShown},
    {"SwapWithNobodyAhead", 5, TurnStage::TaskShown, false, -1, {}},
    {"Rest", 6, TurnStage::TaskShown, false, -1, {}},
};

class LandingTest : public ::testing::TestWithParam<LandingCase> {};

TEST_P(LandingTest, TheFieldsKindDecidesWhatTheLandingDoes)
{
    const LandingCase& c = GetParam();
    MatchState s = Fresh();
    LandAndApply(s, c.pips);
    EXPECT_EQ(s.stage, c.shown);
    EXPECT_EQ(s.offer, c.offer);
    // A number field shows no message, so there is nothing to confirm and the turn is already
    // Bob's.
    if (c.shown == TurnStage::AwaitingThrow) {
        EXPECT_EQ(s.active, 1);
        return;
    }
    ASSERT_TRUE(s.Confirm(0));
    if (c.sendsTo < 0) {
        EXPECT_EQ(s.stage, TurnStage::AwaitingThrow);
        EXPECT_EQ(s.active, 1);
        return;
    }
    EXPECT_EQ(s.stage, TurnStage::Walking);
    ASSERT_EQ(s.walkingTo(), c.sendsTo);
    // The field a player is sent to acts like one reached by a throw, so it needs its own Land and
    // ApplyField.
    ASSERT_TRUE(s.Land(0, c.sendsTo));
    ASSERT_TRUE(s.ApplyField());
    EXPECT_EQ(s.stage, c.there);
    EXPECT_EQ(s.players[0].field, c.sendsTo);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LandingTest, ::testing::ValuesIn(LANDING_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MatchStateTest, ATaskIsATaskWhateverItsTextAndAHouseTaskMakesAnyFieldOne)
{
    // The board's task on 7 reads "7"; the state never sees a label. A house task "100" on the
    // number field 8 is shown as the task it is.
    MatchState s = Fresh();
    s.players[0].field = 5;
    s.players[1].field = 5;
    LandAndApply(s, 2); // 7
    EXPECT_EQ(s.stage, TurnStage::TaskShown);
    EXPECT_EQ(s.landedKind(), FieldKind::Task);

    MatchState h = Fresh();
    // The field's number, then the text. Without this entry landing on 8 would pass the turn at
    // once.
    h.houseTasks = {{8, "100"}};
    h.players[0].field = 6;
    LandAndApply(h, 2);
    EXPECT_EQ(h.stage, TurnStage::TaskShown);
    EXPECT_FALSE(h.offer);
}

TEST(MatchStateTest, OnlyABoardsOwnTaskWithAClockStartsIt)
{
    MatchState clocked = Fresh();
    LandAndApply(clocked, 2);
    EXPECT_TRUE(clocked.StartClock(0));
    EXPECT_FALSE(clocked.StartClock(0)) << "started twice";
    EXPECT_TRUE(clocked.Confirm(0));
    EXPECT_EQ(clocked.active, 1);

    MatchState house = Fresh();
    // The same field as above, now covered by a house task: its 30 seconds no longer count.
    house.houseTasks = {{2, "Sing"}};
    LandAndApply(house, 2);
    EXPECT_FALSE(house.StartClock(0)) << "a house task over the clocked task has none";

    MatchState plain = Fresh();
    plain.players[0].field = 5;
    LandAndApply(plain, 2); // 7: no clock
    EXPECT_FALSE(plain.StartClock(0));
}

TEST(MatchStateTest, ARunningClockCountsOnlyDownAndEndsWithTheTurn)
{
    MatchState s = Fresh();
    LandAndApply(s, 2);
    EXPECT_FALSE(s.CountClock(1000)) << "not started";
    ASSERT_TRUE(s.StartClock(0));
    // 30 seconds, so 30000. CountClock takes the time left in milliseconds, not the time gone by:
    // 30001 is refused, 29000 taken, and then 30000 is refused because it is more than 29000.
    const int full = s.landedField()->seconds * 1000;
    EXPECT_EQ(s.clockLeftMs, full);
    EXPECT_FALSE(s.CountClock(full + 1)) << "more than it had";
    EXPECT_FALSE(s.CountClock(-1));
    EXPECT_TRUE(s.CountClock(full - 1000));
    EXPECT_FALSE(s.CountClock(full)) << "a clock never runs back";
    EXPECT_TRUE(s.CountClock(0)) << "the time is up";
    EXPECT_EQ(s.stage, TurnStage::TimerRunning) << "the task waits for its button";
    EXPECT_TRUE(s.Confirm(0));
    // -1 means that no clock is running, which differs from 0, a clock that has run out.
    EXPECT_EQ(s.clockLeftMs, -1);
    EXPECT_FALSE(s.CountClock(0));
}

TEST(MatchStateTest, HouseTasksAreDrawnOntoTheBoardsOwnTaskFieldsBeforeTheFinish)
{
    MatchState s = Fresh();
    // Even as a task the last field is left out, because landing there ends the race for that
    // player.
    s.track.back().kind = FieldKind::Task;
    EXPECT_EQ(s.TaskFields(), (std::vector<int>{2, 7}));
}

// ---------------------------------------------------------------- walking

TEST(MatchStateTest, AThrowPastTheFinishEndsOnIt)
{
    MatchState s = Fresh();
    s.players[0].field = 7;
    ASSERT_TRUE(s.Throw(0, 6));
    // 7 + 6 would be 13; the walk is cut to the last field while thrown keeps what the die showed.
    EXPECT_EQ(s.walkingTo(), 9);
    EXPECT_EQ(s.thrown, 6);
}

TEST(MatchStateTest, AFieldThatSendsPastAnEndOfTheTrackSendsToThatEnd)
{
    MatchState back = Fresh();
    back.track[4].steps = -10;
    // From 4 this would lead to -6, so the walk ends on 0.
    LandAndApply(back, 4);
    ASSERT_TRUE(back.Confirm(0));
    EXPECT_EQ(back.walkingTo(), 0);
    ASSERT_TRUE(back.Land(0, 0));
    ASSERT_TRUE(back.ApplyField());
    EXPECT_EQ(back.active, 1) << "the start passes the turn";

    MatchState on = Fresh();
    // Past the last field, so the walk ends on 9 and counts as reaching the finish like any other.
    on.track[3].moveTo = 99;
    LandAndApply(on, 3);
    ASSERT_TRUE(on.Confirm(0));
    EXPECT_EQ(on.walkingTo(), 9);
    ASSERT_TRUE(on.Land(0, 9));
    ASSERT_TRUE(on.ApplyField());
    EXPECT_EQ(on.stage, TurnStage::Over) << "sent onto the finish, Ann has won";
    EXPECT_EQ(on.winner, 0);
}

TEST(MatchStateTest, OnlyTheWalkUnderWayEndsAndOnlyAtItsEnd)
{
    MatchState s = Fresh();
    ASSERT_TRUE(s.Throw(0, 3));
    EXPECT_FALSE(s.Land(1, 3)) << "not the walker";
    EXPECT_FALSE(s.Land(0, 2)) << "short of the end";
    EXPECT_TRUE(s.Land(0, 3));
    EXPECT_FALSE(s.Land(0, 3)) << "twice";
}

// ---------------------------------------------------------------- swap

TEST(MatchStateTest, ASwapWalksTheLanderUpThenTheLeaderBackAndNeitherFieldActs)
{
    // Ann lands on 5 with both others ahead. Bob on 8 is the furthest, so he is the one she swaps
    // with and Cy stays where he is.
    MatchState s = Fresh();
    s.players[1].field = 8; // Bob leads
    s.players[2].field = 6; // Cy behind him, ahead of Ann
    LandAndApply(s, 5);
    ASSERT_TRUE(s.offer);
    // One confirm queues both walks, Ann to 8 and then Bob to 5. They must be landed in that
    // order, and the turn passes after the second without ApplyField.
    ASSERT_TRUE(s.Confirm(0));
    EXPECT_EQ(s.stage, TurnStage::Walking);
    EXPECT_FALSE(s.Land(1, 5)) << "the leader walks second";
    ASSERT_TRUE(s.Land(0, 8));
    EXPECT_EQ(s.stage, TurnStage::Walking);
    ASSERT_TRUE(s.Land(1, 5));
    EXPECT_EQ(s.players[0].field, 8);
    EXPECT_EQ(s.players[1].field, 5);
    EXPECT_EQ(s.stage, TurnStage::AwaitingThrow) << "the swap field does not act again";
    EXPECT_EQ(s.active, 1);
}

TEST(MatchStateTest, TheLeaderIsTheFurthestStillRacingAndTiesGoToTheNextInTurn)
{
    // The arguments are the fields, who has finished, and the player asking. Players 1 and 2 tie
    // on 5; counting on from player 0, player 1 comes first. In the next line the count goes round
    // from 2 to 0.
    EXPECT_EQ(MatchState::LeaderAhead({2, 5, 5}, {false, false, false}, 0), 1);
    EXPECT_EQ(MatchState::LeaderAhead({5, 5, 2}, {false, false, false}, 2), 0);
    // The finished player's 12 is passed over, so the 4 leads.
    EXPECT_EQ(MatchState::LeaderAhead({2, 12, 4}, {false, true, false}, 0), 2);
    // Player 1 is level with the one asking, which is not ahead.
    EXPECT_EQ(MatchState::LeaderAhead({5, 5, 2}, {false, false, false}, 0), -1);
    EXPECT_EQ(MatchState::LeaderAhead({5}, {false}, 0), -1);
}

// ---------------------------------------------------------------- rest

TEST(MatchStateTest, ARestingPlayerMissesExactlyOneTurnAndIsNamed)
{
    MatchState s = Fresh();
    LandAndApply(s, 6);
    EXPECT_EQ(s.players[0].turnsToMiss, 1);
    ASSERT_TRUE(s.Confirm(0));
    // The rest is only noted so far. A player is named in news.rested when the turn passes over
    // them.
    EXPECT_TRUE(s.news.rested.empty());
    PlayTurn(s, 1); // Bob
    PlayTurn(s, 1); // Cy: Ann sits out, Bob throws
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.news.rested, std::vector<int>{0});
    EXPECT_EQ(s.players[0].turnsToMiss, 0);
    // Bob and Cy step from 1 to the task on 2 this time, so PlayTurn also confirms. The turn then
    // reaches Ann, and the list no longer names her.
    PlayTurn(s, 1); // Bob
    PlayTurn(s, 1); // Cy
    EXPECT_EQ(s.active, 0) << "back in the race";
    EXPECT_TRUE(s.news.rested.empty());
}

TEST(MatchStateTest, ALonePlayerWhoRestsThrowsAgainAfterTheMissedTurn)
{
    MatchState s = Fresh(MatchMode::EveryoneHome);
    // The last two values are field and finished. A finished player holds a number past the
    // track's last field, 9.
    s.players[1] = {"Bob", 1, 1, 1, 1, nullptr, 12, true};
    s.players[2] = {"Cy", 1, 1, 1, 1, nullptr, 11, true};
    s.winner = 1;
    LandAndApply(s, 6);
    ASSERT_TRUE(s.Confirm(0));
    // Nobody else is racing, so the turn comes round to Ann, uses up her missed turn and comes to
    // her again within the same confirm.
    EXPECT_EQ(s.active, 0);
    EXPECT_EQ(s.stage, TurnStage::AwaitingThrow);
    EXPECT_EQ(s.news.rested, std::vector<int>{0});
}

// ---------------------------------------------------------------- finishing

TEST(MatchStateTest, TheFirstHomeWinsAndTheMatchIsOver)
{
    MatchState s = Fresh();
    s.players[1].field = 8;
    s.active = 1;
    // 8 + 4 is cut to 9, the finish.
    LandAndApply(s, 4);
    EXPECT_EQ(s.stage, TurnStage::Over);
    EXPECT_EQ(s.winner, 1);
    EXPECT_FALSE(s.players[1].finished) << "stays on the finish";
    EXPECT_EQ(s.players[1].field, 9);
}

TEST(MatchStateTest, EveryoneHomeTakesPlacesInOrderAndTheFirstStaysTheWinner)
{
    MatchState s = Fresh(MatchMode::EveryoneHome);
    for (MatchPlayer& p : s.players)
        p.field = 8;
    LandAndApply(s, 1); // Ann home first
    EXPECT_TRUE(s.players[0].finished);
    // The three places get 13, 12 and 11, all past the last field 9, so sorting by field also puts
    // those home in the order they came.
    EXPECT_EQ(s.players[0].field, 13) << "ghost numbers: the first home the furthest";
    EXPECT_EQ(s.news.finished, 0);
    EXPECT_EQ(s.news.place, 1);
    // Set as soon as the first player is home, although the match goes on until Cy, the last one,
    // arrives.
    EXPECT_EQ(s.winner, 0);
    EXPECT_EQ(s.active, 1);
    LandAndApply(s, 3); // Bob
    EXPECT_EQ(s.players[1].field, 12);
    EXPECT_EQ(s.news.place, 2);
    EXPECT_EQ(s.active, 2) << "home players are passed over";
    LandAndApply(s, 6); // Cy
    EXPECT_EQ(s.stage, TurnStage::Over);
    EXPECT_EQ(s.winner, 0);
    EXPECT_EQ(s.players[2].field, 11);
    EXPECT_EQ(s.Problem(), "");
}

TEST(MatchStateTest, AFinisherIsNeverTheOneToSwapWith)
{
    MatchState s = Fresh(MatchMode::EveryoneHome);
    // Bob's 13 is more than Ann's 5, so only his finished flag keeps him from being the leader to
    // swap with. Cy is still on the start.
    s.players[1] = {"Bob", 1, 1, 1, 1, nullptr, 13, true};
    s.winner = 1;
    LandAndApply(s, 5);
    EXPECT_FALSE(s.offer);
}

// ---------------------------------------------------------------- impossible states

TEST(MatchStateTest, ImpossibleStatesAreNamed)
{
    // Each entry spoils a fresh, valid match. Some throw first, so that the stage and its walk
    // agree before one value is made wrong.
    const std::pair<const char*, std::function<void(MatchState&)>> cases[] = {
        {"no players", [](MatchState& s) { s.players.clear(); }},
        {"active out of range", [](MatchState& s) { s.active = 3; }},
        {"a walk without its stage",
         [](MatchState& s) {
             // Player 0 is to walk to field 2 while the stage still waits for a throw.
             s.walks = {{0, 2}};
         }},
        {"thrown without a walk", [](MatchState& s) { s.stage = TurnStage::Thrown; }},
        {"a throw of 9",
         [](MatchState& s) {
             s.Throw(0, 2);
             s.thrown = 9;
         }},
        {"a walk off the track",
         [](MatchState& s) {
             s.Throw(0, 2);
             // The track has fields 0 to 9, so 10 is the first number outside it.
             s.walks[0].to = 10;
         }},
        {"a finisher on the track", [](MatchState& s) { s.players[1].finished = true; }},
        {"the active one is home",
         [](MatchState& s) {
             s.mode = MatchMode::EveryoneHome;
             // 13 is a proper number for a finisher, but the turn is still that player's.
             s.players[0].field = 13;
             s.players[0].finished = true;
         }},
        {"over without a winner", [](MatchState& s) { s.stage = TurnStage::Over; }},
        {"two turns to miss", [](MatchState& s) { s.players[2].turnsToMiss = 2; }},
    };
    for (const auto& [name, spoil] : cases) {
        MatchState s = Fresh();
        spoil(s);
        // Problem() returns an empty string for a sound state. Only that it says something is
        // checked, not its wording.
        EXPECT_NE(s.Problem(), "") << name;
    }
}

} // namespace

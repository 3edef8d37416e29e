// The phones' rules against the match's plain state: the room sees the table as MatchState has
// it, and what a phone may do follows the turn's stage.
#include "match/MatchState.h"
#include "phones/PhoneRoom.h"
#include "phones/PhoneTurns.h"
#include "platform/net/JsonMessage.h"

#include <gtest/gtest.h>

namespace {
// A match of Ann and Bob, both on phones: 0 start, 1..3 numbers, 4 a task, 5 a task with a
// 20-second clock, 6..9 numbers.
struct PhoneMatch {
    MatchState state;
    PhoneRoom room;
    uint32_t turn = 1; // counts the throws offered, as the scene's adapter does
    std::string secretOfAnn;

    PhoneMatch()
    {
        state.players = {{"Ann"}, {"Bob"}};
        state.track = {{FieldKind::Start},  {FieldKind::Number}, {FieldKind::Number},
                       {FieldKind::Number}, {FieldKind::Task},   {FieldKind::Task, 0, 0, 20},
                       {FieldKind::Number}, {FieldKind::Number}, {FieldKind::Number},
                       {FieldKind::Number}};
        room.Opened(1);
        room.Opened(2);
        room.Receive(1, false, R"({"type":"join","name":"Ann"})", Table());
        room.Receive(2, false, R"({"type":"join","name":"Bob"})", Table());
        for (const auto& out : room.TakeOutgoing())
            if (auto m = JsonMessage::Parse(out.text);
                m && out.connection == 1 && m->String("type") == "joined")
                secretOfAnn = m->String("secret").value_or("");
    }
    PhoneRoom::Table Table() const { return PhoneTurns::TableOf(state, turn, "Sing!"); }
    // A phone's swipe for the throw it was told of; the die's number is what the state takes.
    bool Swipe(uint64_t phone, uint32_t toldTurn, int pips = 4)
    {
        JsonMessage m;
        m.Set("type", "swipe").Set("turn", toldTurn).Set("x", 0.0).Set("y", 0.9);
        auto actions = room.Receive(phone, false, m.Text(), Table());
        if (actions.empty()) return false;
        const int player = actions[0].player == "Ann" ? 0 : 1;
        EXPECT_TRUE(state.Throw(player, pips)) << "the room let through what the rules refuse";
        return true;
    }
    void WalkAndApply()
    {
        ASSERT_TRUE(state.Land(state.walker(), state.walkingTo()));
        ASSERT_TRUE(state.ApplyField());
        if (state.stage == TurnStage::AwaitingThrow) ++turn;
    }
};
} // namespace

TEST(PhoneRulesOnMatchState, APhoneThrowsOnlyOnItsOwnPlayersTurn)
{
    PhoneMatch m;
    ASSERT_EQ(m.state.active, 0);
    EXPECT_FALSE(m.Swipe(2, m.turn)) << "Bob's phone on Ann's turn";
    EXPECT_TRUE(m.Swipe(1, m.turn, 2));
    m.WalkAndApply(); // field 2: a number, Bob's turn
    ASSERT_EQ(m.state.active, 1);
    EXPECT_FALSE(m.Swipe(1, m.turn)) << "Ann's phone on Bob's turn";
    EXPECT_TRUE(m.Swipe(2, m.turn, 3));
}

TEST(PhoneRulesOnMatchState, ALateThrowIsRefused)
{
    PhoneMatch m;
    const uint32_t told = m.turn;
    EXPECT_TRUE(m.Swipe(1, told, 1));
    // The same swipe again while the token walks: the throw is over.
    EXPECT_FALSE(m.Swipe(1, told));
    m.WalkAndApply();
    EXPECT_TRUE(m.Swipe(2, m.turn, 1));
    m.WalkAndApply();
    // Ann's turn again: a swipe she sent for her first throw, arriving now, is late.
    ASSERT_EQ(m.state.active, 0);
    EXPECT_FALSE(m.Swipe(1, told));
    EXPECT_TRUE(m.Swipe(1, m.turn));
}

TEST(PhoneRulesOnMatchState, ATaskIsDoneFromThePhoneOfItsPlayer)
{
    PhoneMatch m;
    EXPECT_TRUE(m.Swipe(1, m.turn, 4)); // field 4: a task
    ASSERT_TRUE(m.state.Land(0, 4));
    ASSERT_TRUE(m.state.ApplyField());
    ASSERT_EQ(m.state.stage, TurnStage::TaskShown);
    EXPECT_FALSE(m.Swipe(1, m.turn)) << "no throw while the task waits";
    EXPECT_TRUE(m.room.Receive(2, false, R"({"type":"done","task":"Sing!"})", m.Table()).empty());
    auto done = m.room.Receive(1, false, R"({"type":"done","task":"Sing!"})", m.Table());
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(m.state.Confirm(0));
    EXPECT_EQ(m.state.active, 1);
}

TEST(PhoneRulesOnMatchState, ARejoinKeepsThePlayer)
{
    PhoneMatch m;
    m.room.Closed(1);
    EXPECT_FALSE(m.Swipe(1, m.turn)) << "a closed connection is no one";
    m.room.Opened(3);
    m.room.Receive(3, false, R"({"type":"rejoin","secret":")" + m.secretOfAnn + "\"}", m.Table());
    EXPECT_TRUE(m.Swipe(3, m.turn, 2)) << "the phone that came back throws for Ann";
    EXPECT_EQ(m.state.thrown, 2);
    EXPECT_EQ(m.state.active, 0);
}

TEST(PhoneRulesOnMatchState, NothingIsThrownOnceTheMatchIsOver)
{
    PhoneMatch m;
    m.state.players[0].field = 8;
    EXPECT_TRUE(m.Swipe(1, m.turn, 1)); // to the finish
    ASSERT_TRUE(m.state.Land(0, 9));
    ASSERT_TRUE(m.state.ApplyField());
    ASSERT_EQ(m.state.stage, TurnStage::Over);
    EXPECT_TRUE(m.Table().over);
    EXPECT_FALSE(m.Swipe(2, m.turn));
}

TEST(PhoneRulesOnMatchState, ATasksClockIsStartedFromThePhoneOfItsPlayerOnce)
{
    PhoneMatch m;
    EXPECT_TRUE(m.Swipe(1, m.turn, 5)); // field 5: a task with a clock
    ASSERT_TRUE(m.state.Land(0, 5));
    ASSERT_TRUE(m.state.ApplyField());
    PhoneRoom::Table t = m.Table();
    EXPECT_TRUE(t.clockOffered);
    EXPECT_FALSE(t.clockRunning);
    EXPECT_EQ(t.clockSeconds, 20);
    const std::string start = R"({"type":"clock","task":"Sing!"})";
    EXPECT_TRUE(m.room.Receive(2, false, start, t).empty()) << "Bob's phone starts Ann's clock";
    auto started = m.room.Receive(1, false, start, t);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].kind, PhoneRoom::Action::Kind::StartClock);
    ASSERT_TRUE(m.state.StartClock(0));

    // Running: it counts down on the phone too, and is not started again.
    ASSERT_TRUE(m.state.CountClock(12400));
    t = m.Table();
    EXPECT_TRUE(t.clockRunning);
    EXPECT_EQ(t.clockSeconds, 13);
    EXPECT_TRUE(m.room.Receive(1, false, start, t).empty());
    ASSERT_TRUE(m.state.CountClock(0));
    EXPECT_TRUE(m.Table().timeUp);
    EXPECT_TRUE(m.room.Receive(1, false, start, m.Table()).empty());

    // A plain task has no clock to start.
    PhoneMatch plain;
    EXPECT_TRUE(plain.Swipe(1, plain.turn, 4));
    ASSERT_TRUE(plain.state.Land(0, 4));
    ASSERT_TRUE(plain.state.ApplyField());
    EXPECT_FALSE(plain.Table().clockOffered);
    EXPECT_TRUE(plain.room.Receive(1, false, start, plain.Table()).empty());
}

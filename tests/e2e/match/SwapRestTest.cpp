// The swap and rest fields, and tasks whose text reads as a number: what a landing does, who
// the leader is, who throws next, and what a saved match keeps.
#include "MatchApp.h"

#include "match/Ranking.h"
#include "match/SwapField.h"
#include "services/Lang.h"

namespace {

Field& FieldNumbered(int n)
{
    GameObject* obj = n == 0 ? GameObject::FindWithTag(Field::START_FIELD_TAG)
                             : GameObject::Find(Field::NameOf(n));
    return *obj->GetComponent<Field>();
}

// The match has the token on field n.
void PutOn(Player& token, int n)
{
    MatchApp::PutOn(MatchApp::controller().IndexOf(token), n);
}

// ---------------------------------------------------------------- who leads

struct LeaderCase {
    const char* name;
    std::vector<int> fields;
    std::vector<bool> finished;
    int lander;
    int leader; // -1: nobody to swap with
};

void PrintTo(const LeaderCase& c, std::ostream* out)
{
    *out << c.name;
}

class LeaderAheadTest : public ::testing::TestWithParam<LeaderCase> {};

TEST_P(LeaderAheadTest, IsTheFurthestUnfinishedPlayerAheadOfTheLander)
{
    const LeaderCase& c = GetParam();
    EXPECT_EQ(SwapField::LeaderAhead(c.fields, c.finished, c.lander), c.leader);
}

INSTANTIATE_TEST_SUITE_P(
    Swap, LeaderAheadTest,
    ::testing::Values(
        LeaderCase{"OneAhead", {3, 10, 5}, {false, false, false}, 0, 1},
        LeaderCase{"LanderLeads", {10, 3, 5}, {false, false, false}, 0, -1},
        LeaderCase{"LanderSharesTheLead", {10, 10, 5}, {false, false, false}, 0, -1},
        // Of two equally far, the one whose turn comes first after the lander's.
        LeaderCase{"TieGoesToTheNextInTurn", {10, 3, 10, 4}, {false, false, false, false}, 1, 2},
        LeaderCase{"TieRoundTheTable", {10, 10, 3}, {false, false, false}, 2, 0},
        // A finisher stands on a ghost number beyond the track: never the one swapped with.
        LeaderCase{"FinishersAreLeftOut", {3, 45, 10}, {false, true, false}, 0, 2},
        LeaderCase{"OnlyFinishersAhead", {3, 45, 44}, {false, true, true}, 0, -1},
        LeaderCase{"AloneOnTheBoard", {3}, {false}, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- on a board

// Start, 1..12: 4 swaps, 6 rests, 8 is a task that reads "7", 10 a task of the dictionary.
std::string SwapRestBoard()
{
    return NumberBoard("SwapRest", 12, [](int n) -> std::string {
        std::string at = "number=\"" + std::to_string(n) + "\" " + NumberBoardAt(n) + " ";
        switch (n) {
        case 4:
            return "<field " + at + "kind=\"swap\" key=\"FamilySwap\"/>";
        case 6:
            return "<field " + at + "kind=\"rest\" key=\"FamilyRest\"/>";
        case 8:
            return "<field " + at + "kind=\"task\"><task lang=\"en\">7</task></field>";
        case 10:
            return "<field " + at + "kind=\"task\" key=\"TaskSing\"/>";
        default:
            return {};
        }
    });
}

constexpr int SWAP_BOARD_FIELDS = 13; // the start included

class SwapTest : public ::testing::TestWithParam<int> {
  protected:
    // Ann, Bob and, in mode 1, Cy who has finished already (the first home).
    void SetUp() override
    {
        const int mode = GetParam();
        GameData record = Record(mode == 1 ? std::vector<std::string>{"Ann", "Bob", "Cy"}
                                           : std::vector<std::string>{"Ann", "Bob"},
                                 mode);
        if (mode == 1) {
            record.fieldNR[2] = SWAP_BOARD_FIELDS + 3;
            record.winnerId = 2;
        }
        app.Play(SwapRestBoard(), record);
        ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    }

    TempFolder data;
    MatchApp app{data};
};

TEST_P(SwapTest, ALanderBehindTradesPlacesWithTheLeader)
{
    PutOn(MatchApp::player(1), 9);
    app.Throw(4);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::MessageText(), Lang::Phrase("FamilySwap"));
    EXPECT_EQ(MatchApp::MessageButtonText(), Lang::Phrase(Field::LETS_GO_KEY));
    app.Confirm();
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow() && MatchApp::Settled(); }));
    EXPECT_FALSE(MatchApp::MessageShown()) << "the field reached does not act";
    EXPECT_EQ(MatchApp::FieldOf(0), 9);
    EXPECT_EQ(MatchApp::FieldOf(1), 4);
    // Each token rests on its new field, and the ranking has them in their new order.
    EXPECT_EQ(MatchApp::player(0).transform().parent(), &FieldNumbered(9).transform());
    EXPECT_EQ(MatchApp::player(1).transform().parent(), &FieldNumbered(4).transform());
    std::vector<Player*> order = MatchApp::controller().ranking->Order();
    ASSERT_GE(order.size(), 2u);
    const size_t firstOnTrack = GetParam() == 1 ? 1 : 0; // the finisher ranks first
    EXPECT_EQ(order[firstOnTrack], &MatchApp::player(0));
    EXPECT_EQ(order[firstOnTrack + 1], &MatchApp::player(1));
    EXPECT_EQ(MatchApp::controller().activePlayer(), 1);
}

TEST_P(SwapTest, ALanderInTheLeadStaysPutAndTheTurnPasses)
{
    PutOn(MatchApp::player(1), 2);
    app.Throw(4);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::MessageText(), Lang::Phrase(SwapField::YOU_LEAD_KEY));
    EXPECT_EQ(MatchApp::MessageButtonText(), Lang::Phrase(Field::DONE_KEY));
    app.Confirm();
    ASSERT_TRUE(app.UntilTurnEndsOrMessage() == false);
    EXPECT_EQ(MatchApp::FieldOf(0), 4);
    EXPECT_EQ(MatchApp::FieldOf(1), 2);
    EXPECT_EQ(MatchApp::controller().activePlayer(), 1);
}

TEST_P(SwapTest, TheLanderWalksUpFirstThenTheLeaderWalksBack)
{
    // The track runs left to right: the lander's x only grows, the leader's waits for the
    // lander to arrive and then only shrinks, each over many frames rather than a jump. Tokens
    // sharing a field glide apart within its square: up to half a field (10 units) aside.
    constexpr float ASIDE = 10.5f;
    PutOn(MatchApp::player(1), 9);
    app.Throw(4);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
    Transform& lander = MatchApp::player(0).transform();
    Transform& leader = MatchApp::player(1).transform();
    const float landerFrom = lander.position().x, leaderFrom = leader.position().x;
    app.Confirm();
    float landerX = landerFrom, leaderX = leaderFrom;
    int landerFrames = 0, leaderFrames = 0;
    for (int frame = 0; frame < 2000 && !MatchApp::WaitingForThrow(); ++frame) {
        app.Frames(1);
        const float nowLander = lander.position().x, nowLeader = leader.position().x;
        EXPECT_GE(nowLander, landerX - ASIDE) << "the lander stepped back";
        EXPECT_LE(nowLeader, leaderX + ASIDE) << "the leader stepped forward";
        const bool landerArrived = nowLander >= FieldNumbered(9).transform().position().x - ASIDE;
        if (!landerArrived) {
            EXPECT_NEAR(nowLeader, leaderFrom, 0.01f) << "the leader left too soon";
        }
        landerFrames += nowLander > landerX + 0.01f;
        leaderFrames += nowLeader < leaderX - 0.01f;
        landerX = nowLander;
        leaderX = nowLeader;
    }
    EXPECT_TRUE(MatchApp::WaitingForThrow());
    EXPECT_GE(landerFrames, 5) << "the lander jumped";
    EXPECT_GE(leaderFrames, 5) << "the leader jumped";
}

INSTANTIATE_TEST_SUITE_P(Modes, SwapTest, ::testing::Values(0, 1),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

// Each throw of 1 from a number field passes the turn; returns who throws next.
int ThrowOne(MatchApp& app)
{
    app.Throw(1);
    EXPECT_FALSE(app.UntilTurnEndsOrMessage());
    return MatchApp::controller().activePlayer();
}

TEST(Rest, TheLanderMissesTheirNextTurnOnceAndIsToldSo)
{
    TempFolder data;
    MatchApp app(data);
    app.Play(SwapRestBoard(), Record({"Ann", "Bob", "Cy"}));
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    app.Throw(6);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::MessageText(), Lang::Phrase("FamilyRest"));
    EXPECT_EQ(MatchApp::MessageButtonText(), Lang::Phrase(Field::DONE_KEY));
    app.Confirm();
    EXPECT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::controller().activePlayer(), 1);
    EXPECT_EQ(ThrowOne(app), 2);
    EXPECT_EQ(ThrowOne(app), 1) << "Ann sits this turn out";
    EXPECT_EQ(MatchApp::PopupText(), "Ann rests this turn.");
    EXPECT_EQ(ThrowOne(app), 2);
    EXPECT_EQ(ThrowOne(app), 0) << "one turn only";
}

TEST(Rest, ALonePlayerLeftThrowsAgainAfterTheRest)
{
    // Mode 1, Bob home already: Ann's missed turn goes round to Ann herself.
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob"}, 1);
    record.fieldNR[1] = SWAP_BOARD_FIELDS + 2;
    record.winnerId = 1;
    app.Play(SwapRestBoard(), record);
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    app.Throw(6);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
    app.Confirm();
    EXPECT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::controller().activePlayer(), 0);
    EXPECT_EQ(MatchApp::player(0).turnsToMiss, 0);
    EXPECT_TRUE(MatchApp::WaitingForThrow());
}

TEST(Rest, AFinishersPlaceAndTheRestAreToldTogether)
{
    // Mode 1: Ann reaches the end as the turn would pass to Bob, who rests.
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob", "Cy"}, 1);
    record.fieldNR[1] = 6;
    record.turnsToMiss[1] = 1;
    app.Play(SwapRestBoard(), record);
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    PutOn(MatchApp::player(0), SWAP_BOARD_FIELDS - 3);
    app.Throw(2);
    EXPECT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::PopupText(), "Ann is home! Place: 1\nBob rests this turn.");
    EXPECT_EQ(MatchApp::controller().activePlayer(), 2);
}

TEST(Rest, AResumedMatchKeepsTheMissedTurn)
{
    // The Family board's field 18 is a rest.
    TempFolder data;
    {
        MatchApp app(data, {.players = "Ann,Bob", .board = "Family"});
        app.Frames(2);
        ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
        ASSERT_EQ(FieldNumbered(18).kind, FieldKind::Rest);
        PutOn(MatchApp::player(0), 17);
        app.Throw(1);
        ASSERT_TRUE(app.UntilTurnEndsOrMessage());
        app.Confirm();
        EXPECT_FALSE(app.UntilTurnEndsOrMessage());
        Overseer::FlushSaves();
    }
    MatchApp resumed(data, {.board = "Family", .resume = true});
    resumed.Frames(2);
    ASSERT_TRUE(resumed.RunUntil(MatchApp::Settled));
    EXPECT_EQ(MatchApp::FieldOf(0), 18);
    EXPECT_EQ(MatchApp::player(0).turnsToMiss, 1);
    ASSERT_EQ(MatchApp::controller().activePlayer(), 1);
    EXPECT_EQ(ThrowOne(resumed), 1) << "Ann still sits out her turn";
}

// ---------------------------------------------------------------- numbers as tasks

struct NumericTaskCase {
    const char* name;
    int field;
    std::vector<int> houseFields;
    std::vector<std::string> houseTexts;
    std::string shown;
};

void PrintTo(const NumericTaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class NumericTaskTest : public ::testing::TestWithParam<NumericTaskCase> {};

TEST_P(NumericTaskTest, ATaskThatReadsAsANumberIsShownAsATask)
{
    const NumericTaskCase& c = GetParam();
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob"});
    record.houseTaskField = c.houseFields;
    record.houseTaskText = c.houseTexts;
    app.Play(SwapRestBoard(), record);
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    PutOn(MatchApp::player(0), c.field - 1);
    app.Throw(1);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage()) << "the turn passed without the task";
    EXPECT_EQ(MatchApp::MessageText(), c.shown);
    EXPECT_EQ(MatchApp::MessageButtonText(), Lang::Phrase(Field::DONE_KEY));
    EXPECT_EQ(MatchApp::controller().activePlayer(), 0);
    app.Confirm();
    EXPECT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::controller().activePlayer(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tasks, NumericTaskTest,
                         ::testing::Values(NumericTaskCase{"TheBoardsOwnTask", 8, {}, {}, "7"},
                                           NumericTaskCase{"AHouseTask", 10, {10}, {"100"}, "100"},
                                           NumericTaskCase{
                                               "AHouseTaskOverANumericOne", 8, {8}, {"42"}, "42"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumericTask, HouseTasksAreDrawnOntoTaskFieldsWhateverTheirText)
{
    // Two house tasks, two task fields (one reading "7"): both are taken; swap and rest fields
    // keep their own message.
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob"});
    record.houseTaskText = {"Hop", "Skip", "Jump"};
    app.Play(SwapRestBoard(), record);
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    std::vector<int> drawn;
    for (int n = 1; n < SWAP_BOARD_FIELDS; ++n)
        if (!FieldNumbered(n).houseTask.empty()) drawn.push_back(n);
    EXPECT_EQ(drawn, (std::vector<int>{8, 10}));
}

} // namespace

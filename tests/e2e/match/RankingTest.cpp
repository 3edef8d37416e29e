// The standings: farthest first, ties by player order, finishers first in finishing order
// without a field number; rows 50 apart; scrolling only for more than ten players.
#include "MatchApp.h"

#include "match/Ranking.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

std::vector<std::string> Rows()
{
    std::vector<std::string> rows;
    for (const Ref<Text>& label : MatchApp::controller().ranking->ranks)
        rows.push_back(label ? label->text : "<none>");
    return rows;
}

const std::string BOARD = NumberBoard("Standings", 40);

TEST(Ranking, FarthestFirstTiesByPlayerOrderStartFieldShowsZero)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob", "Cy", "Dee"});
    // Ann and Cy share field 12, and Ann goes first because her index is 0 and Cy's is 2.
    record.fieldNR = {12, 0, 12, 30};
    app.Play(BOARD, record);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"1. Dee - 30", "2. Ann - 12", "3. Cy - 12", "4. Bob - 0"}));
    // Each row takes its player's colour.
    EXPECT_EQ(MatchApp::controller().ranking->ranks[0]->color, MatchApp::player(3).GetColor());
    // The two indexes differ: ranks counts rows from the top, player counts seats. Bob is seat 1
    // but stands in row 3.
    EXPECT_EQ(MatchApp::controller().ranking->ranks[3]->color, MatchApp::player(1).GetColor());
}

TEST(Ranking, FinishersComeFirstInFinishingOrderWithoutANumber)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob", "Cy", "Dee"}, 1);
    record.fieldNR = {5, 44, 39, 45}; // Dee finished first, then Bob
    record.winnerId = 3;
    app.Play(BOARD, record);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1. Dee", "2. Bob", "3. Cy - 39", "4. Ann - 5"}));

    // Cy finishes third; the rows are rewritten in place.
    MatchApp::controller().state.active = 2;
    // Active was set to 2 by hand, so this throw moves Cy: 39 + 1 = 40, the board's last field,
    // and his row loses its number.
    app.Throw(1);
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1. Dee", "2. Bob", "3. Cy", "4. Ann - 5"}));
}

TEST(Ranking, RowsRefreshAfterAWalk)
{
    TempFolder data;
    MatchApp app(data);
    app.Play(BOARD, Record({"Ann", "Bob"}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1. Ann - 0", "2. Bob - 0"}));
    app.Throw(4);
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1. Ann - 4", "2. Bob - 0"}));
    // The turn has passed to Bob, whose 0 + 6 overtakes Ann's 4, so the rows must swap as well as
    // change their numbers.
    app.Throw(6);
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1. Bob - 6", "2. Ann - 4"}));
}

TEST(Ranking, RowsStackFiftyApartAndScrollOnlyBeyondTen)
{
    // Ten and eleven sit on either side of the scrolling limit. Each count gets its own folder and
    // app, and the app, declared last, is destroyed before its folder.
    for (int players : {1, 10, 11}) {
        TempFolder data;
        MatchApp app(data);
        std::vector<std::string> names;
        for (int i = 0; i < players; ++i)
            names.push_back("P" + std::to_string(i));
        app.Play(BOARD, Record(names));

        Ranking& ranking = *MatchApp::controller().ranking;
        RectTransform& content = *ranking.content;
        EXPECT_EQ(content.sizeDelta(), (Vector2{0, 50.0f * players})) << players;
        ScrollRect* scroll = ranking.gameObject().GetComponentInChildren<ScrollRect>(true);
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->vertical, players > 10) << players;
        for (int i = 0; i < players; ++i) {
            RectTransform* row = RectTransform::Of(content.transform().GetChild(i)->gameObject());
            EXPECT_EQ(row->sizeDelta(), (Vector2{300, 50}));
            // The first row sits at -50, not 0; with eleven players the last is at -550, matching
            // the content's height of 550.
            EXPECT_EQ(row->anchoredPosition(), (Vector2{0, -50.0f * (i + 1)}));
        }
    }
}

} // namespace

// A board follows the window between wide and tall mid-match: the built-in boards take their
// upright arrangement when the window turns tall and the landscape loop when it turns back, with
// the match as it was (every token on its field, whose turn, the dice button's words) and the
// screen's controls clear of every field; the board waits for a die in flight or a walking
// token, and a near-square resize turns nothing.
#include "tests/e2e/match/MatchApp.h"

#include "board_view/CameraController.h"
#include "match/Dice.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "scenes/BoardArrangement.h"
#include "scenes/BoardPieces.h"
#include "scenes/ControlsPlacement.h"
#include "scenes/DiceTable.h"
#include "scenes/StandingsPlacement.h"
#include "services/TaskClock.h"

#include <string>
#include <vector>

namespace {

constexpr int WIDE_W = 1280, WIDE_H = 720;

// Headless frames go undrawn once the window has a size other than the surface's.
class ResizedWindow {
  public:
    ~ResizedWindow() { Screen::SetVisible(true); }
    void Resize(int width, int height)
    {
        Screen::SetVisible(false);
        Screen::SetSize(width, height);
    }
};

BoardArrangement& Arrangement()
{
    return *GameObject::Find(GameController::OBJECT_NAME)->GetComponent<BoardArrangement>();
}

const BoardFile& BoardOf(const std::string& name)
{
    const BoardFile* board = BoardScene::Find(name);
    EXPECT_NE(board, nullptr) << name;
    return *board;
}

bool Overlap(const Rect& a, const Rect& b)
{
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

Rect TileOnScreen(const Field& field)
{
    const float half = BoardPieces::TILE_SIDE * BoardPieces::FIELD_SCALE / 2;
    Vector3 p = field.transform().position();
    Camera& camera = *Camera::main();
    Vector3 low = camera.WorldToScreenPoint({p.x - half, p.y - half, p.z});
    Vector3 high = camera.WorldToScreenPoint({p.x + half, p.y + half, p.z});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Every field where the arrangement places it, the table, the die's parking spot and the
// camera's limits those of the arrangement, and the whole track inside the widest view.
void ExpectArranged(const BoardFile& file, bool upright)
{
    SCOPED_TRACE(upright ? "upright" : "landscape");
    EXPECT_EQ(Arrangement().isUpright(), upright);
    const Vector2 walls = upright ? DiceTable::PORTRAIT_WALLS : DiceTable::LANDSCAPE_WALLS;
    CameraController& camera = *CameraController::Main();
    EXPECT_EQ(camera.boardHalfSize, walls);
    EXPECT_FLOAT_EQ(camera.size(), camera.LargestSize());
    EXPECT_EQ(MatchApp::controller().dice->diceStartPos, DiceTable::ParkingSpot(walls));
    const Rect view = Camera::main()->visibleWorldRect();
    const float half = BoardPieces::TILE_SIDE * BoardPieces::FIELD_SCALE / 2;
    for (const Ref<Field>& ref : MatchApp::controller().fields) {
        const Field& field = *ref;
        const BoardField* f = nullptr;
        for (const BoardField& candidate : file.fields)
            if (candidate.number == field.number) f = &candidate;
        ASSERT_NE(f, nullptr) << field.number;
        const Vector2 place = upright ? *f->portrait : f->position;
        const Vector3 at = field.transform().position();
        EXPECT_NEAR(at.x, place.x, 1e-3f) << "field " << field.number;
        EXPECT_NEAR(at.y, place.y, 1e-3f) << "field " << field.number;
        EXPECT_TRUE(at.x - half >= view.xMin() && at.x + half <= view.xMax() &&
                    at.y - half >= view.yMin() && at.y + half <= view.yMax())
            << "field " << field.number << " outside the view";
    }
}

// Each token still on the field the match has it on, inside that field's tile.
void ExpectTokensOnTheirFields()
{
    GameController& match = MatchApp::controller();
    const float half = BoardPieces::TILE_SIDE * BoardPieces::FIELD_SCALE / 2;
    for (size_t i = 0; i < match.players.size(); ++i) {
        Player& token = *match.players[i];
        if (token.finished) continue;
        ASSERT_NE(token.field.get(), nullptr) << i;
        EXPECT_EQ(token.field->number, match.state.players[i].field) << "token " << i;
        const Vector3 at = token.transform().position(),
                      field = token.field->transform().position();
        EXPECT_LE(std::abs(at.x - field.x), half) << "token " << i;
        EXPECT_LE(std::abs(at.y - field.y), half) << "token " << i;
    }
}

// Neither the dice button's control nor the standings lie over a field.
void ExpectNothingOverAField()
{
    Canvas::ForceUpdateCanvases();
    const Rect controls = Arrangement().controls->ShownRect();
    const Rect standings = Arrangement().standings->ShownRect();
    for (const Ref<Field>& field : MatchApp::controller().fields) {
        const Rect tile = TileOnScreen(*field);
        EXPECT_FALSE(Overlap(controls, tile)) << "the dice button over field " << field->number;
        EXPECT_FALSE(Overlap(standings, tile)) << "the standings over field " << field->number;
    }
}

// What a turn shows that a turn of the window must not change.
struct Moment {
    int active;
    TurnStage stage;
    std::vector<int> fields;
    std::string diceText;
    bool message;
    std::string messageText;
};

Moment Now()
{
    const MatchState& state = MatchApp::controller().state;
    Moment m{state.active, state.stage, {}, MatchApp::DiceText(), MatchApp::MessageShown(), ""};
    for (const MatchPlayer& p : state.players)
        m.fields.push_back(p.field);
    if (m.message) m.messageText = MatchApp::MessageText();
    return m;
}

void ExpectSameMoment(const Moment& before)
{
    const Moment now = Now();
    EXPECT_EQ(now.active, before.active);
    EXPECT_EQ(now.stage, before.stage);
    EXPECT_EQ(now.fields, before.fields);
    EXPECT_EQ(now.diceText, before.diceText);
    EXPECT_EQ(now.message, before.message);
    EXPECT_EQ(now.messageText, before.messageText);
}

struct TurnCase {
    const char* board;
    std::vector<int> throws; // played before the window turns
};

void PrintTo(const TurnCase& c, std::ostream* os)
{
    *os << c.board;
}

class BoardTurns : public testing::TestWithParam<TurnCase> {};

TEST_P(BoardTurns, TheBoardFollowsTheWindowTallAndBackWithTheMatchAsItWas)
{
    const TurnCase& turn = GetParam();
    TempFolder data;
    MatchApp app(data,
                 {.players = "Ann,Bob,Cy", .board = turn.board, .width = WIDE_W, .height = WIDE_H});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(2);
    const BoardFile& board = BoardOf(turn.board);
    ASSERT_TRUE(board.hasPortrait());
    ExpectArranged(board, false);
    for (int pips : turn.throws) {
        app.Throw(pips);
        if (app.UntilTurnEndsOrMessage()) app.Confirm();
        ASSERT_TRUE(
            app.RunUntil([] { return MatchApp::WaitingForThrow() && MatchApp::Settled(); }));
    }
    const Moment before = Now();

    ResizedWindow window;
    struct Step {
        int width, height;
        bool upright;
    };
    for (const Step& step : {Step{WIDE_H, WIDE_W, true}, Step{WIDE_W, WIDE_H, false}}) {
        SCOPED_TRACE(std::to_string(step.width) + "x" + std::to_string(step.height));
        window.Resize(step.width, step.height);
        app.Frames(4); // the controls and the standings settle on their new places
        ExpectArranged(board, step.upright);
        ExpectTokensOnTheirFields();
        ExpectSameMoment(before);
        ExpectNothingOverAField();
    }

    // The match plays on in the turned board: the next throw walks to its field.
    window.Resize(WIDE_H, WIDE_W);
    app.Frames(2);
    const int active = MatchApp::controller().activePlayer();
    const int from = MatchApp::FieldOf(active);
    app.Throw(1);
    app.UntilTurnEndsOrMessage();
    EXPECT_NE(MatchApp::FieldOf(active), from);
    ExpectTokensOnTheirFields();
}

INSTANTIATE_TEST_SUITE_P(BuiltInBoards, BoardTurns,
                         testing::Values(TurnCase{"Quick", {1, 2}}, TurnCase{"Family", {2, 1, 3}},
                                         TurnCase{"Standard", {1, 1}}),
                         testing::PrintToStringParamName());

TEST(BoardTurn, WaitsForTheDieToSettleAndTheTokenToArrive)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob", .board = "Quick", .width = WIDE_W, .height = WIDE_H});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(2);
    const BoardFile& board = BoardOf("Quick");
    Dice& die = *MatchApp::controller().dice;
    app.input().KeyDown(KeyCode::Space);
    app.Frames(1);
    app.input().KeyUp(KeyCode::Space);
    ASSERT_TRUE(app.RunUntil([&] { return die.thrown; }));

    // The die in flight, then the token walking: the table stays as it was under them.
    ResizedWindow window;
    window.Resize(WIDE_H, WIDE_W);
    Player& ann = MatchApp::player(0);
    bool walked = false;
    ASSERT_TRUE(app.RunUntil([&] {
        const TurnStage stage = MatchApp::controller().state.stage;
        const bool walking = stage == TurnStage::Thrown || stage == TurnStage::Walking;
        walked = walked || walking;
        if (die.thrown || walking) {
            EXPECT_FALSE(Arrangement().isUpright()) << "turned under a moving piece";
        }
        return walked && !walking && Arrangement().isUpright() && MatchApp::Settled();
    }));
    ExpectArranged(board, true);
    ExpectTokensOnTheirFields();
    EXPECT_EQ(ann.field->number, MatchApp::controller().state.players[0].field);
    EXPECT_GT(ann.field->number, 0);
}

TEST(BoardTurn, ANearSquareResizeTurnsNothing)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob", .board = "Quick", .width = 1000, .height = 900});
    ASSERT_EQ(app.exitCode, 0);
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow() && MatchApp::Settled(); }));
    ResizedWindow window;
    struct Step {
        int width, height;
        bool upright;
    };
    // Past the square, not far enough; then well past; then back just past the square.
    const Step steps[] = {{960, 1000, false},
                          {900, 1200, true},
                          {1000, 960, true},
                          {1000, 1050, true},
                          {1200, 900, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.width) + "x" + std::to_string(step.height));
        window.Resize(step.width, step.height);
        app.Frames(2);
        EXPECT_EQ(Arrangement().isUpright(), step.upright);
    }
}

// So wide a window that the table leaves bands of the room beside it: a finger's swipe that
// starts in a band throws as one on the table does.
TEST(BoardTurn, ASwipeStartingBesideTheTableThrows)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob", .board = "Quick", .width = 2560, .height = 1080});
    ASSERT_EQ(app.exitCode, 0);
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow() && MatchApp::Settled(); }));
    const Rect view = Camera::main()->visibleWorldRect();
    const Vector3 tableLeft =
        Camera::main()->WorldToScreenPoint({-DiceTable::LANDSCAPE_WALLS.x, 0, 0});
    ASSERT_LT(view.xMin(), -DiceTable::LANDSCAPE_WALLS.x) << "no band beside the table";
    ASSERT_GT(tableLeft.x, 60);
    Dice& die = *MatchApp::controller().dice;
    app.diceButton().Press();
    ASSERT_TRUE(app.RunUntil([&] { return die.isReady(); }));
    const Vector2 from{tableLeft.x / 2, 540};
    app.input().TouchDown(0, from);
    app.Frames(1);
    app.input().TouchMove(0, from + Vector2{200, 0});
    app.Frames(1);
    app.input().TouchUp(0, from + Vector2{400, 0});
    EXPECT_TRUE(app.RunUntil([&] { return die.thrown; }, 10));
}

} // namespace

// The match controller on boards written for the tests: start-up, the layout of tokens that
// share a field, turn order, the dice label, and the two ways a match ends.
#include "MatchApp.h"

#include "match/Dice.h"
#include "match/GhostField.h"
#include "match/PlayerPalette.h"
#include "match/Ranking.h"
#include "match/SavedMatch.h"
#include "platform/core/Bounds.h"
#include "platform/core/Transform.h"
#include "platform/render/DieFaces.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/Animator.h"
#include "platform/system/File.h"
#include "platform/ui/Image.h"
#include "services/Lang.h"
#include "services/LoadGame.h"

#include <cmath>

namespace {

// Start field and fields 1..40: the controller counts 41 fields.
const std::string BOARD_41 = NumberBoard("Forty", 40);

// Read from the Overseer on each call, not kept in a constant, so the path follows whatever
// directory is set at that moment.
std::string SaveFile()
{
    return Overseer::saveDirectory;
}

// Reads the disk afresh on each call, so it shows what was saved and not what the controller holds
// in memory. It is empty when no match could be loaded, so a test whose save may be gone checks it
// before looking inside.
std::optional<GameData> OnFile()
{
    return SavedMatch::Load(SaveFile());
}

// ---------------------------------------------------------------- layout

TEST(Layout, TokensSharingAFieldTable)
{
    // One row of the table: the places are listed in token order, top row first and left to right,
    // and the one scale holds for both x and y.
    struct Case {
        int tokens;
        std::vector<std::pair<float, float>> places; // x, y in the field's square
        float scale;
    };
    // The square is 200 wide with its centre at 0, and a row is cut into equal cells with a token
    // in the middle of each. Three cells are 66.7 wide, so their centres lie at -66.7, 0 and 66.7;
    // two cells are 100 wide and give -50 and 50.
    const float third = 200.0f / 3;
    // The scales fit 30 divided by the larger of the row count and the mean number of tokens in a
    // row. Five tokens in two rows give 30 / 2.5 = 12, and seven in three rows give 30 / 3 = 10.
    // Rows are kept even, the upper ones taking any extra token: four are 2 + 2, not 3 + 1, and
    // seven are 3 + 2 + 2.
    const Case cases[] = {
        {1, {{0, 0}}, 30},
        {2, {{-50, 0}, {50, 0}}, 15},
        {3, {{-third, 0}, {0, 0}, {third, 0}}, 10},
        {4, {{-50, 50}, {50, 50}, {-50, -50}, {50, -50}}, 15},
        {5, {{-third, 50}, {0, 50}, {third, 50}, {-50, -50}, {50, -50}}, 12},
        {6, {{-third, 50}, {0, 50}, {third, 50}, {-third, -50}, {0, -50}, {third, -50}}, 10},
        {7,
         {{-third, third},
          {0, third},
          {third, third},
          {-50, 0},
          {50, 0},
          {-50, -third},
          {50, -third}},
         10},
    };
    for (const Case& c : cases) {
        auto layout = GameController::Layout(c.tokens, 3);
        // Must stop the test on a mismatch, since the loop below indexes the expected places by
        // the layout's size.
        ASSERT_EQ(layout.size(), c.places.size()) << c.tokens << " tokens";
        for (size_t i = 0; i < layout.size(); ++i) {
            EXPECT_NEAR(layout[i].position.x, c.places[i].first, 0.01f) << c.tokens << "/" << i;
            EXPECT_NEAR(layout[i].position.y, c.places[i].second, 0.01f) << c.tokens << "/" << i;
            EXPECT_EQ(layout[i].position.z, 0);
            EXPECT_NEAR(layout[i].scale.x, c.scale, 0.001f) << c.tokens;
            EXPECT_NEAR(layout[i].scale.y, c.scale, 0.001f) << c.tokens;
            EXPECT_EQ(layout[i].scale.z, 1);
        }
    }
    EXPECT_TRUE(GameController::Layout(0, 3).empty());
    // A row limit below one still lays every token out, one per row.
    EXPECT_EQ(GameController::Layout(2, 0).size(), 2u);
}

// The same five-token layout as in the table, now reached by real tokens: three in the upper row,
// two in the lower, at scale 12.
TEST(Layout, FiveTokensGlideIntoTwoRowsOnTheStartField)
{
    TempFolder data;
    MatchApp app(data);
    app.Play(BOARD_41, Record({"Ann", "Bob", "Cy", "Dee", "Eve"}));
    // Before the glides are over, position and scale would still hold values from somewhere along
    // the way.
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    for (int i = 0; i < 5; ++i) {
        Transform& t = MatchApp::player(i).transform();
        ASSERT_NE(t.parent(), nullptr);
        EXPECT_TRUE(t.parent()->gameObject().CompareTag(Field::START_FIELD_TAG));
        EXPECT_NEAR(t.localScale().x, 12, 1e-4f);
        EXPECT_NEAR(t.localPosition().y, i < 3 ? 50 : -50, 1e-3f) << i;
    }
    // Resting alone a token is as large in the world as a walking one.
    app.Throw(1);
    // False means the turn passed without a message. Ann has then left the other four and stands
    // alone on field 1.
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    // The local scale depends on the field the token hangs under, so the world scale is the one to
    // compare with the walking size.
    EXPECT_NEAR(MatchApp::player(0).transform().lossyScale().x, Player::scale.x, 1e-3f);
}

// ---------------------------------------------------------------- start-up

TEST(StartUp, TokensSpawnOnTheirFieldsAndTheMatchIsOnFile)
{
    // Declared before the app, so it is destroyed after it: the folder object outlives the program
    // that writes there.
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob", "Cy"});
    // Bob stands off the start and is the one to throw, so a controller that ignored the record
    // and began afresh with the first player would be noticed.
    record.fieldNR = {0, 7, 0};
    record.activePlayer = 1;
    app.Play(BOARD_41, record);

    GameController& c = MatchApp::controller();
    EXPECT_EQ(c.GetFieldsCount(), 41);
    ASSERT_EQ(c.players.size(), 3u);
    EXPECT_EQ(MatchApp::player(1).gameObject().name(), "Bob");
    EXPECT_EQ(MatchApp::FieldOf(1), 7);
    EXPECT_EQ(MatchApp::player(1).transform().parent()->gameObject().name(), "Field (7)");
    EXPECT_EQ(MatchApp::FieldOf(0), 0);
    EXPECT_EQ(MatchApp::player(0).GetColor(), (Color{0.2f, 0.3f, 0.8f, 1}));
    EXPECT_EQ(MatchApp::player(0).photo->name(), Player::BLANK_SPRITE_NAME);
    EXPECT_EQ(c.activePlayer(), 1);
    // A no-break space follows the name, so a plain space in the expected text would not match.
    EXPECT_EQ(MatchApp::DiceText(), "Bob\u00A0– your throw!");
    EXPECT_TRUE(MatchApp::diceButton().interactable);
    EXPECT_TRUE(c.buttonAnimator->GetBool(GameController::PULSE));
    EXPECT_FALSE(c.popupMessage->gameObject().activeSelf());
    // The record's slot is gone once the controller takes it.
    app.Frames(1);
    EXPECT_FALSE(MatchRecord::instance);

    // Play has already flushed the saves, so this reads the match as written at start-up, before
    // anyone has thrown.
    auto saved = OnFile();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->playerName, (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(saved->fieldNR, (std::vector<int>{0, 7, 0}));
    EXPECT_EQ(saved->activePlayer, 1);
    EXPECT_EQ(saved->map, "Forty");
}

// Compares bare components without an app or a scene. Only the order of the three numbers matters,
// not their values.
TEST(StartUp, FieldsThenControllerThenRankingByExecutionOrder)
{
    Field field;
    GameController controller;
    Ranking ranking;
    EXPECT_LT(field.ExecutionOrder(), controller.ExecutionOrder());
    EXPECT_LT(controller.ExecutionOrder(), ranking.ExecutionOrder());
}

TEST(StartUp, ResumedFinishersAreHiddenAndCounted)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob", "Cy", "Dee"}, 1);
    // Numbers above 40, the last real field, mark players who are already home. Bob's 45 and Dee's
    // 44 are the first and second places in a match of four.
    record.fieldNR = {12, 45, 0, 44};
    record.winnerId = 1;
    app.Play(BOARD_41, record);

    GameController& c = MatchApp::controller();
    EXPECT_EQ(c.state.finishedCount(), 2);
    EXPECT_EQ(c.winner(), 1);
    for (int i : {1, 3}) {
        Player& p = MatchApp::player(i);
        EXPECT_TRUE(p.finished);
        EXPECT_NE(p.GetComponent<GhostField>(), nullptr);
        // The token's field is the ghost component on the token itself, which is why FieldOf can
        // still give a number for a player who has left the board.
        EXPECT_EQ(p.field.get(), p.GetComponent<GhostField>());
        // Looks at every sprite under the token, not just its own, because one child left enabled
        // would still be drawn on the board.
        for (SpriteRenderer* r : p.gameObject().GetComponentsInChildren<SpriteRenderer>(true))
            EXPECT_FALSE(r->enabled());
    }
    EXPECT_EQ(MatchApp::FieldOf(1), 45);
    EXPECT_EQ(MatchApp::FieldOf(0), 12);
    EXPECT_EQ(MatchApp::FieldOf(2), 0);
    EXPECT_FALSE(MatchApp::player(2).finished);
}

TEST(StartUp, ARecordWithEveryoneHomeShowsTheEndInsteadOfATurn)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob"}, 1);
    // Both numbers lie beyond field 40, so nobody is left to throw and the controller has to go
    // straight to the end.
    record.fieldNR = {41, 42};
    record.winnerId = 1;
    app.Play(BOARD_41, record);
    EXPECT_TRUE(Log::Contains("Every player of the match has finished", LogLevel::Warning));
    EXPECT_TRUE(MatchApp::MessageShown());
    EXPECT_EQ(MatchApp::MessageText(), "Bob wins!");
    EXPECT_FALSE(File::Exists(SaveFile()));
    // A finished token never walks off its ghost field.
    MatchApp::controller().MoveActivePlayer(3);
    app.Frames(5);
    EXPECT_EQ(MatchApp::FieldOf(0), 41);
}

TEST(StartUp, FieldsAreTheBoardsInItsOrderWhateverTheirObjectsAreNamed)
{
    TempFolder data;
    MatchApp app(data);
    // Field 3's object is renamed before the first frame: the track is the board's list, not a
    // search by name, so it is still field 3.
    std::vector<BoardProblem> problems;
    auto board = BoardFile::Parse(NumberBoard("Holes", 10), "holes.xml", {}, problems);
    ASSERT_TRUE(board);
    // Registered by hand instead of through Play, because the renaming must happen inside the
    // scene's builder, after the fields exist and before the first frame runs. The lambda holds
    // its own copy of the parsed board.
    SceneManager::Register("Holes", [board] {
        BoardScene::Build(*board);
        GameObject::Find("Field (3)")->SetName("Puddle");
    });
    GameData record = Record({"Ann", "Bob"});
    record.fieldNR = {3, 2};
    record.map = "Holes";
    // Has to be left before the scene loads: a controller that finds no record sends the board
    // back to the setup screen.
    MatchRecord::Leave(record);
    app.engine().LoadSceneNow("Holes");
    app.Frames(1);

    EXPECT_EQ(MatchApp::FieldOf(0), 3);
    EXPECT_EQ(MatchApp::player(0).transform().parent()->gameObject().name(), "Puddle");
    EXPECT_EQ(MatchApp::FieldOf(1), 2);
    // The link between neighbours must lead to the renamed object too, or a walk from field 2
    // would break off there.
    EXPECT_EQ(GameObject::Find("Field (2)")->GetComponent<Field>()->nextField->gameObject().name(),
              "Puddle");
    app.Throw(1); // Ann walks on from the renamed field
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::FieldOf(0), 4);
}

TEST(StartUp, WithoutARecordTheBoardGoesBackToTheSetupScreen)
{
    TempFolder data;
    MatchApp app(data);
    std::vector<BoardProblem> problems;
    auto board = BoardFile::Parse(NumberBoard("Lonely", 5), "lonely.xml", {}, problems);
    ASSERT_TRUE(board);
    SceneManager::Register("Lonely", [board] { BoardScene::Build(*board); });
    // Loaded with no MatchRecord::Leave before it, which is the whole point of the test.
    app.engine().LoadSceneNow("Lonely");
    app.Frames(1);
    EXPECT_TRUE(Log::Contains(GameController::NO_GAME_DATA, LogLevel::Info));
    // The first frame logs the missing record; one more is run before the active scene is checked.
    app.Frames(1);
    EXPECT_EQ(LoadGame::GetActiveSceneName(), "CustomizeGame");
    EXPECT_FALSE(File::Exists(SaveFile()));
}

// ---------------------------------------------------------------- turns

TEST(Turns, OrderWrapsAroundAndSkipsFinishedPlayers)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob", "Cy", "Dee"}, 1);
    // Bob and Cy are home already, so the turn must go from player 0 to player 3, and from there
    // wrap around to 0.
    record.fieldNR = {0, 45, 44, 0};
    app.Play(BOARD_41, record);

    EXPECT_EQ(MatchApp::controller().activePlayer(), 0);
    app.Throw(2);
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::controller().activePlayer(), 3);
    EXPECT_EQ(MatchApp::DiceText(), "Dee\u00A0– your throw!");
    app.Throw(1);
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::controller().activePlayer(), 0);
    EXPECT_EQ(MatchApp::FieldOf(0), 2);
    EXPECT_EQ(MatchApp::FieldOf(3), 1);
    // Each pass of the turn is on file.
    EXPECT_EQ(OnFile()->activePlayer, 0);
    EXPECT_EQ(OnFile()->fieldNR, (std::vector<int>{2, 45, 44, 1}));
}

TEST(Turns, ThePressLocksTheButtonUntilTheTurnPasses)
{
    TempFolder data;
    MatchApp app(data);
    app.Play(BOARD_41, Record({"Ann", "Bob"}));
    Button& button = MatchApp::diceButton();
    button.Press();
    EXPECT_FALSE(button.interactable);
    EXPECT_FALSE(MatchApp::controller().buttonAnimator->GetBool(GameController::PULSE));
    EXPECT_TRUE(MatchApp::controller().popupMessage->gameObject().activeSelf());
    app.Frames(2);
    EXPECT_TRUE(MatchApp::controller().dice->enabled());
    // Reports the number in the die's place, so the test needs no swipe and the outcome is fixed.
    MatchApp::controller().MoveActivePlayer(3);
    EXPECT_EQ(MatchApp::DiceText(), "You rolled 3");
    app.Frames(2);
    // The number is known but Ann's turn is not over, so a second press must still be impossible.
    EXPECT_FALSE(button.interactable);
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_TRUE(button.interactable);
    EXPECT_TRUE(MatchApp::controller().buttonAnimator->GetBool(GameController::PULSE));
}

// The die on the dice button shows the number the label reads, and the plain die again when the
// next player is to throw.
TEST(Turns, TheDiceButtonPicturesTheNumberThrown)
{
    TempFolder data;
    MatchApp app(data);
    app.Play(BOARD_41, Record({"Ann", "Bob"}));
    const Image* face = MatchApp::controller().diceFace.get();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->sprite, DieFaces::Face(GameController::IDLE_FACE));
    // The two players take turns: Ann walks 1 + 3 + 5 = 9 fields and Bob 2 + 4 + 6 = 12, so
    // neither comes near field 40 and the match cannot end inside the loop.
    for (int pips = 1; pips <= 6; ++pips) {
        SCOPED_TRACE(pips);
        ASSERT_TRUE(
            app.RunUntil([] { return MatchApp::WaitingForThrow() && MatchApp::Settled(); }));
        MatchApp::diceButton().Press();
        app.Frames(2);
        MatchApp::controller().MoveActivePlayer(pips);
        EXPECT_EQ(MatchApp::DiceText(), Lang::Phrase("YouThrew", {{"count", pips}}));
        EXPECT_EQ(face->sprite, DieFaces::Face(pips));
        if (app.UntilTurnEndsOrMessage()) app.Confirm();
        ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow(); }));
        EXPECT_EQ(face->sprite, DieFaces::Face(GameController::IDLE_FACE)) << "the next turn";
    }
}

// A name of the most letters still reads whole on the dice button: the caption shrinks to fit
// rather than losing "your throw!" off its end.
TEST(Turns, TheLongestNameKeepsTheWholeCaption)
{
    TempFolder data;
    // A larger window than the default 320 by 180, so the caption is fitted at a realistic size.
    MatchApp app(data, {.width = 1280, .height = 720});
    app.Play(BOARD_41, Record({"Maximiliana-Rose", "Bob"}));
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow(); }));
    app.Frames(2);
    const Text* caption = MatchApp::controller().diceButtonText.get();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, Lang::Phrase("Throws", {{"name", "Maximiliana-Rose"}}));
    EXPECT_TRUE(caption->wholeTextFits()) << "at " << caption->fontSizeUsed();
}

TEST(Turns, AThrowOfNoFaceIsRefusedAndThePlayerStillThrows)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob"});
    record.fieldNR = {4, 0};
    app.Play(BOARD_41, record);
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    app.Throw(0);
    // Not a throw: nobody walks, nothing acts, and Ann's turn goes on (the die throws again).
    app.Frames(30);
    EXPECT_EQ(MatchApp::controller().activePlayer(), 0);
    EXPECT_EQ(MatchApp::controller().state.stage, TurnStage::AwaitingThrow);
    EXPECT_EQ(MatchApp::FieldOf(0), 4);
    EXPECT_EQ(MatchApp::player(0).transform().parent()->gameObject().name(), "Field (4)");
}

TEST(Turns, DiceLabelIsBlackOrWhiteWhicheverContrastsMore)
{
    struct Case {
        Color color;
        Color label;
    };
    // The first two greys lie on either side of the point where black and white contrast equally.
    // At 0.45 black reaches about 4.4:1 and white about 4.8:1, so a small step down from 0.5 turns
    // the label white.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f, 1}, Color::black()}, // 5.3:1 against white's 4.0:1
        {{0.45f, 0.45f, 0.45f, 1}, Color::white()},
        {{1, 1, 0, 1}, Color::black()},
        {{0.1f, 0.2f, 0.6f, 1}, Color::white()},
        {{0, 0.45f, 0.70f, 1}, Color::white()}, // the palette's blue
        {{0.84f, 0.37f, 0, 1}, Color::black()}, // and its vermilion
    };
    for (const Case& c : cases) {
        // A new folder and app for each colour, so no saved match or scene carries over from the
        // case before.
        TempFolder data;
        MatchApp app(data);
        GameData record = Record({"Ann"});
        record.red[0] = c.color.r;
        record.green[0] = c.color.g;
        record.blue[0] = c.color.b;
        app.Play(BOARD_41, record);
        EXPECT_EQ(MatchApp::controller().diceButtonText->color, c.label)
            << c.color.r << " " << c.color.g << " " << c.color.b;
        // The button wears the player's colour, so this is the background that the label is read
        // against.
        EXPECT_EQ(MatchApp::diceButton().GetComponent<Image>()->color, c.color);
    }
}

TEST(Turns, EveryPaletteColourTakesItsLabelAtLeastFourAndAHalfToOne)
{
    // 4.5:1 is the WCAG minimum for text of normal size. A colour added to the palette is checked
    // here without further work.
    for (const Color& c : PlayerPalette::COLORS)
        EXPECT_GE(Color::Contrast(Color::InkOn(c), c), 4.5f) << c.r << " " << c.g << " " << c.b;
}

TEST(Turns, AWalkPastTheLastFieldStopsThereAndEndsTheGameOnce)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob"});
    // From 38 a throw of 6 would reach 44, so only two of the steps are walked. In this mode the
    // winner stays on field 40 and gets no ghost number.
    record.fieldNR = {38, 0};
    app.Play(BOARD_41, record);
    app.Throw(6);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::FieldOf(0), 40);
    EXPECT_EQ(MatchApp::MessageText(), "Ann wins!");
    // More frames give a second ending time to show itself. It would look for a save that is
    // already removed, and the log would tell of it.
    app.Frames(10);
    EXPECT_EQ(Log::Count("The finished match can't be removed"), 0u);
    EXPECT_EQ(MatchApp::controller().winner(), 0);
}

TEST(Turns, AWalkBackPastTheStartStopsThereAndPassesTheTurn)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob"});
    record.fieldNR = {1, 0};
    app.Play(BOARD_41, record);
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    // The match sends Ann back to the start; her token's walk of three stops there.
    MatchApp::controller().state.stage = TurnStage::Walking;
    // Set by hand to agree with the token's walk: player 0 is on the way to field 0. The stage and
    // this entry make the controller treat the walk as part of a turn, which passes once it is
    // over.
    MatchApp::controller().state.walks = {{0, 0}};
    // From field 1 there is one step back to take; the other two are dropped.
    MatchApp::controller().StartTask(MatchApp::player(0).MoveBackward(3));
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::FieldOf(0), 0);
    EXPECT_EQ(MatchApp::controller().activePlayer(), 1);
}

// ---------------------------------------------------------------- the end

TEST(MatchEnd, ModeZeroTheFirstHomeWinsAtOnce)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob"}, 0);
    // Bob needs exactly 3 to land on field 40, so this is the end without any overshoot.
    record.fieldNR = {0, 37};
    record.activePlayer = 1;
    app.Play(BOARD_41, record);
    // Shows that the save was there beforehand; otherwise its absence after the win would prove
    // nothing.
    ASSERT_TRUE(File::Exists(SaveFile()));
    app.Throw(3);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());

    EXPECT_EQ(MatchApp::MessageText(), "Bob wins!");
    EXPECT_EQ(MatchApp::MessageButtonText(), "Back to the menu");
    // The podium: the winner first, then the others by how far they came.
    EXPECT_EQ(MatchApp::podium()->shownNames(), (std::vector<std::string>{"Bob", "Ann"}));
    EXPECT_FALSE(File::Exists(SaveFile()));
    // Ghost fields belong to the mode that plays on until all are home. Here the winner's token
    // stays as it was.
    EXPECT_FALSE(MatchApp::player(1).finished);
    EXPECT_EQ(MatchApp::player(1).GetComponent<GhostField>(), nullptr);
    EXPECT_EQ(MatchApp::controller().winner(), 1);
    EXPECT_TRUE(MatchApp::controller().ranking->gameObject().activeInHierarchy());

    // Its menu button goes back to the menu.
    app.Confirm();
    app.Frames(2);
    EXPECT_EQ(LoadGame::GetActiveSceneName(), "CustomizeGame");
    EXPECT_FALSE(OnFile());
}

TEST(MatchEnd, ModeOneFinishersLeaveWithGhostNumbersUntilAllAreHome)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob", "Cy", "Dee"}, 1);
    record.fieldNR = {39, 39, 39, 39};
    app.Play(BOARD_41, record);

    // The first home gets 41 plus the number of players, 41 + 4 = 45, and each later one gets one
    // less. A higher number therefore means an earlier finish, and none of them clashes with a
    // real field.
    const std::vector<int> ghosts = {45, 44, 43, 42};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(MatchApp::controller().activePlayer(), i);
        app.Throw(1);
        bool message = app.UntilTurnEndsOrMessage();
        EXPECT_EQ(MatchApp::FieldOf(i), ghosts[i]);
        EXPECT_TRUE(MatchApp::player(i).finished);
        if (i < 3) {
            EXPECT_FALSE(message);
            EXPECT_EQ(MatchApp::PopupText(),
                      MatchApp::player(i).playerName + " is home! Place: " + std::to_string(i + 1));
            EXPECT_EQ(OnFile()->fieldNR[i], ghosts[i]);
            // The winner remains Ann, player 0, however many come home after her.
            EXPECT_EQ(OnFile()->winnerId, 0);
        } else {
            ASSERT_TRUE(message);
            EXPECT_EQ(MatchApp::PopupText(), "Cy is home! Place: 3"); // no fourth popup
            EXPECT_EQ(MatchApp::MessageText(), "Ann wins!");
        }
    }
    EXPECT_EQ(MatchApp::controller().state.finishedCount(), 4);
    EXPECT_FALSE(File::Exists(SaveFile()));
}

TEST(MatchEnd, ModeOneTheFirstFinisherIsOnFileAsTheWinner)
{
    TempFolder data;
    MatchApp app(data);
    // The finisher is player 1, so a winnerId merely left at 0 could not pass.
    GameData record = Record({"Ann", "Bob", "Cy"}, 1);
    record.fieldNR = {3, 38, 5};
    record.activePlayer = 1;
    app.Play(BOARD_41, record);
    // From 38 the throw goes past the end and still counts as home. With three players the first
    // ghost number is 41 + 3 = 44.
    app.Throw(4);
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    auto saved = OnFile();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->fieldNR[1], 44);
    EXPECT_EQ(saved->winnerId, 1);
    EXPECT_EQ(saved->activePlayer, 2);
}

TEST(MatchEnd, AnUnknownGameModeIsLoggedAndTheMatchStops)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob"}, 2);
    record.fieldNR = {39, 0};
    app.Play(BOARD_41, record);
    app.Throw(1);
    // Runs a fixed ten seconds instead of waiting for the turn to end: it never does in this mode,
    // and the waiting helper would report that as a failure.
    app.Frames(200);
    EXPECT_TRUE(Log::Contains("Game mode nr 2 not handled!", LogLevel::Info));
    EXPECT_FALSE(MatchApp::MessageShown());
    EXPECT_EQ(MatchApp::controller().activePlayer(), 0);
    EXPECT_TRUE(File::Exists(SaveFile()));
}

// Laying out a field moves each of its tokens once, however many share it.
TEST(TokenLayout, TokensSharingAFieldCostOneMoveEach)
{
    // Counts the tasks still running after Play's single frame, while the tokens are gliding to
    // their places.
    auto tasksWith = [](int players) {
        TempFolder data;
        MatchApp app(data);
        std::vector<std::string> names;
        for (int i = 0; i < players; ++i)
            names.push_back("P" + std::to_string(i));
        app.Play(NumberBoard("Plain", 10), Record(names));
        return app.engine().tasks().runningCount();
    };
    const size_t one = tasksWith(1), twelve = tasksWith(Bounds::MAX_PLAYERS);
    // If each arriving token set all those present moving again, twelve would start 1 + 2 + ... +
    // 12 = 78 glides. Both counts are unsigned, so a smaller second one would wrap to a huge
    // number and fail as well.
    EXPECT_LE(twelve - one, static_cast<size_t>(Bounds::MAX_PLAYERS)); // 78 when each arranged all
}

TEST(TokenLayout, ATokenLaidOutAgainWhileGlidingEndsInItsLatestPlace)
{
    TempFolder data;
    MatchApp app(data);
    app.Play(NumberBoard("Plain", 10), Record({"Ann", "Bob", "Cy"}));
    // Ann walks off at once: Bob and Cy close up while their first glide is still under way.
    app.Throw(2);
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    app.Frames(60);
    // With Ann gone the layout is for two, so Bob must end at x = -50 and Cy at 50, not at the 0
    // and 66.7 of their first glide.
    const auto places = GameController::Layout(2, MatchApp::controller().maxPlayersInRow);
    EXPECT_LT((MatchApp::player(1).transform().localPosition() - places[0].position).magnitude(),
              0.01f);
    EXPECT_LT((MatchApp::player(2).transform().localPosition() - places[1].position).magnitude(),
              0.01f);
}

TEST(TokenWalk, AWalkFarPastTheEndStopsThereAtOnce)
{
    TempFolder data;
    MatchApp app(data);
    app.Play(NumberBoard("Plain", 10), Record({"Ann", "Bob"}));
    MatchApp::controller().state.stage = TurnStage::Walking;
    MatchApp::controller().state.walks = {{0, 10}};
    // The board has ten fields, so nearly all of these steps lie beyond its end. The limit of 400
    // frames fails a walk that spends even one frame on each of them.
    MatchApp::controller().StartTask(MatchApp::player(0).MoveForward(20000000));
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::MessageShown(); }, 400));
    EXPECT_EQ(MatchApp::FieldOf(0), 10);
}

} // namespace

// Board fields: numbers from names, links along the track, labels in the current language, and
// what each kind of field does when a token lands on it.
#include "MatchApp.h"

#include "board_view/CameraController.h"
#include "match/MoveToField.h"
#include "match/MovingField.h"
#include "services/Lang.h"

namespace {

Field& FieldNumbered(int n)
{
    GameObject* obj = n == 0 ? GameObject::FindWithTag(Field::START_FIELD_TAG)
                             : GameObject::Find(Field::NameOf(n));
    return *obj->GetComponent<Field>();
}

std::string LabelOf(int n)
{
    return FieldNumbered(n).fieldText->text;
}

TEST(FieldNumbers, FromTheObjectsName)
{
    struct Case {
        const char* name;
        int number;
    };
    const Case cases[] = {
        {"Field (7)", 7},
        {"Field (7) copy", 7},
        {"Field (7)(8)", 7},
        {"Field ( 12 )", 12},
        {"Field (+3)", 3},
        {"Field (-2)", -2},
        {"Field 7", 0},
        {"Field (x)", 0},
        {"Field ()", 0},
        {"Field (7", 7},
        {"Field )7(", 0},
        {"(40)", 40},
        {"Field (2147483647)", 2147483647},
        {"Field (2147483648)", 0},
        {"Field (-2147483648)", -2147483648},
        {"Field (1 2)", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Field::NumberFromName(c.name), c.number) << c.name;
    EXPECT_EQ(Field::NameOf(12), "Field (12)");
}

TEST(FieldNumbers, WhatReadsAsANumber)
{
    for (const char* yes : {"0", "17", " 17 ", "-3", "+3", "\t40\n"})
        EXPECT_TRUE(Field::IsNumber(yes)) << yes;
    for (const char* no : {"", " ", "-", "3a", "Sing!", "1.5", "99999999999", "1 2"})
        EXPECT_FALSE(Field::IsNumber(no)) << no;
}

class TrackTest : public ::testing::Test {
  protected:
    // Start, 1..40: field 5 a task, 7 sends 3 forward (set to -3), 9 sends 3 back,
    // 2 and 12 send to field 5.
    static std::string Board()
    {
        return NumberBoard("Track", 40, [](int n) -> std::string {
            std::string at = "number=\"" + std::to_string(n) + "\" " + NumberBoardAt(n) + " ";
            switch (n) {
            case 2:
            case 12:
                return "<field " + at + "kind=\"moveTo\" moveTo=\"5\" key=\"JumpShortcut\"/>";
            case 5:
                return "<field " + at + "kind=\"task\" key=\"TaskSing\"/>";
            case 7:
                return "<field " + at +
                       "kind=\"moving\" fieldsToMove=\"-3\" forward=\"true\" key=\"MoveRocket\"/>";
            case 9:
                return "<field " + at +
                       "kind=\"moving\" fieldsToMove=\"3\" forward=\"false\" key=\"MoveSwamp\"/>";
            default:
                return {};
            }
        });
    }

    void SetUp() override { app.Play(Board(), Record({"Ann", "Bob"})); }

    // Puts Ann on a field and has her walk; returns whether a message waits when she stops.
    bool WalkFrom(int from, int fields)
    {
        EXPECT_TRUE(app.RunUntil(MatchApp::Settled));
        MatchApp::controller().state.active = 0;
        MatchApp::PutOn(0, from);
        app.Throw(fields);
        return app.UntilTurnEndsOrMessage();
    }

    TempFolder data;
    MatchApp app{data};
};

TEST_F(TrackTest, FieldsLinkToTheirNeighboursAndTheEndsToThemselves)
{
    EXPECT_EQ(MatchApp::controller().GetFieldsCount(), 41);
    EXPECT_EQ(FieldNumbered(0).number, 0);
    EXPECT_EQ(FieldNumbered(40).number, 40);
    EXPECT_EQ(FieldNumbered(40).nextField.get(), &FieldNumbered(40));
    EXPECT_EQ(FieldNumbered(0).previousField.get(), &FieldNumbered(0));
    EXPECT_EQ(FieldNumbered(1).previousField.get(), &FieldNumbered(0));
    EXPECT_EQ(FieldNumbered(0).nextField.get(), &FieldNumbered(1));
    EXPECT_EQ(FieldNumbered(20).nextField.get(), &FieldNumbered(21));
    EXPECT_EQ(FieldNumbered(20).previousField.get(), &FieldNumbered(19));
}

TEST_F(TrackTest, LabelsShowNumbersOrPhrasesAndFollowTheLanguage)
{
    // A task's tile shows its short title; the whole task is what its message says.
    EXPECT_EQ(LabelOf(3), "3");
    EXPECT_EQ(LabelOf(5), "Sing!");
    EXPECT_EQ(FieldNumbered(5).TaskText(), "Sing the chorus of any song!");
    EXPECT_EQ(LabelOf(40), "40");
    Lang::instance->ChangeLanguage("Polish");
    EXPECT_EQ(LabelOf(5), "Refren");
    EXPECT_EQ(FieldNumbered(5).TaskText(), "Zaśpiewaj refren dowolnej piosenki!");
    EXPECT_EQ(LabelOf(3), "3");
    EXPECT_EQ(dynamic_cast<MovingField&>(FieldNumbered(7)).fieldsToMove, 3);
}

TEST_F(TrackTest, ANumberFieldPassesTheTurnAtOnce)
{
    EXPECT_FALSE(WalkFrom(0, 3));
    EXPECT_EQ(MatchApp::FieldOf(0), 3);
    EXPECT_EQ(MatchApp::controller().activePlayer(), 1);
}

TEST_F(TrackTest, ATaskFieldShowsItsTaskAndPassesTheTurnWhenDone)
{
    ASSERT_TRUE(WalkFrom(3, 2));
    EXPECT_EQ(MatchApp::MessageText(), "Sing the chorus of any song!");
    EXPECT_EQ(MatchApp::MessageButtonText(), "Done!");
    EXPECT_EQ(MatchApp::messagePanel().playerName->text, "Ann");
    EXPECT_EQ(MatchApp::controller().activePlayer(), 0);
    app.Confirm();
    app.Frames(1);
    EXPECT_EQ(MatchApp::controller().activePlayer(), 1);
    EXPECT_FALSE(MatchApp::MessageShown());
}

TEST_F(TrackTest, CameraControlsStayOffAfterAForwardWalkAndComeBackAfterABackwardOne)
{
    ASSERT_TRUE(WalkFrom(3, 2)); // the task on field 5 waits
    EXPECT_FALSE(CameraController::Main()->isEnabled);
    app.Confirm();
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_TRUE(CameraController::Main()->isEnabled);

    // The swamp on 9 sends Ann three back, to the number 6.
    ASSERT_TRUE(WalkFrom(8, 1));
    app.Confirm();
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::FieldOf(0), 6);
    EXPECT_TRUE(CameraController::Main()->isEnabled);
}

TEST_F(TrackTest, MoveToFieldSendsForwardOrBackToItsField)
{
    struct Case {
        int landOn; // a moveTo field sending to 5
        int from;
    };
    for (Case c : {Case{12, 10}, Case{2, 0}}) {
        ASSERT_TRUE(WalkFrom(c.from, c.landOn - c.from)) << c.landOn;
        EXPECT_EQ(MatchApp::MessageText(), "Secret shortcut! Go to field 5.");
        EXPECT_EQ(MatchApp::MessageButtonText(), "Let’s go!");
        app.Confirm();
        // Field 5 is a task: its own message follows.
        ASSERT_TRUE(app.UntilTurnEndsOrMessage()) << c.landOn;
        EXPECT_EQ(MatchApp::FieldOf(0), 5) << c.landOn;
        EXPECT_EQ(MatchApp::MessageText(), "Sing the chorus of any song!");
        app.Confirm();
        ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    }
}

TEST_F(TrackTest, MovingFieldSendsItsFieldsForwardOrBack)
{
    // Field 7 was set to -3 with forward: three fields forward.
    ASSERT_TRUE(WalkFrom(6, 1));
    // The phrase says how far the field sends, whatever number its text was written with.
    EXPECT_EQ(MatchApp::MessageText(), "Rocket boost! 3 fields forward.");
    app.Confirm();
    EXPECT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::FieldOf(0), 10);

    ASSERT_TRUE(WalkFrom(8, 1));
    app.Confirm();
    EXPECT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::FieldOf(0), 6);
}

TEST_F(TrackTest, LandingOnTheStartPassesTheTurnWhateverItsLabelSays)
{
    FieldNumbered(0).fieldText->text = "Sing!";
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    MatchApp::LandOn(0, 0);
    EXPECT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::FieldOf(0), 0);
    EXPECT_EQ(MatchApp::controller().activePlayer(), 1);
}

TEST_F(TrackTest, MoveToWalksTheRightWay)
{
    struct Case {
        int from, to;
    };
    for (Case c : {Case{16, 13}, Case{13, 16}, Case{14, 14}}) {
        ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
        // A walk the match sends the token on: forward or back, by the token's own steps.
        MatchState& state = MatchApp::controller().state;
        state.active = 0;
        MatchApp::PutOn(0, c.from);
        state.stage = TurnStage::Walking;
        state.walks = {{0, c.to}};
        MatchApp::controller().ShowState();
        EXPECT_FALSE(app.UntilTurnEndsOrMessage());
        EXPECT_EQ(MatchApp::FieldOf(0), c.to) << c.from << " to " << c.to;
    }
}

TEST_F(TrackTest, ATokenTakenOffTheBoardMidWalkEndsItsWalk)
{
    // The controller runs the token's walk; once the token goes, no step of the walk runs on
    // it again (the asan preset runs this too).
    Player& ann = MatchApp::player(0);
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    ann.transform().SetParent(&FieldNumbered(20).transform(), true);
    ann.Spawn(FieldNumbered(20));
    const size_t before = app.engine().tasks().runningCount();
    MatchApp::controller().StartTask(ann.MoveForward(6));
    ASSERT_EQ(app.engine().tasks().runningCount(), before + 1);
    app.Frames(3);
    Object::Destroy(&ann.gameObject());
    app.Frames(2);
    EXPECT_EQ(app.engine().tasks().runningCount(), before);
    app.Frames(60);
    EXPECT_EQ(MatchApp::controller().players[0].get(), nullptr);
}

} // namespace

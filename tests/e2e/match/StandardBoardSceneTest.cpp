// The Standard board as the game opens it: every field built, named and tagged as the match
// expects, every label readable in every language, and the whole board in the camera's view.
#include "MatchApp.h"

#include "board_view/CameraController.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "scenes/BoardPieces.h"
#include "services/Lang.h"

namespace {

TEST(StandardBoardScene, EveryFieldIsBuiltAndEveryLabelReadsInEveryLanguage)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob"});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(1);
    EXPECT_EQ(MatchApp::controller().GetFieldsCount(), 41);
    ASSERT_NE(GameObject::FindWithTag(Field::START_FIELD_TAG), nullptr);
    for (const char* language : {"Polish", "Russian", "English"}) {
        Lang::instance->ChangeLanguage(language);
        for (int n = 0; n <= 40; ++n) {
            GameObject* obj = n == 0 ? GameObject::FindWithTag(Field::START_FIELD_TAG)
                                     : GameObject::Find(Field::NameOf(n));
            ASSERT_NE(obj, nullptr) << n;
            Field* field = obj->GetComponent<Field>();
            ASSERT_NE(field, nullptr) << n;
            EXPECT_EQ(field->number, n);
            const std::string& label = field->fieldText->text;
            EXPECT_FALSE(label.empty()) << language << " " << n;
            EXPECT_NE(label, field->translationPhrase) << language << " " << n;
            // Every placeholder is filled: how far and where a field sends a token.
            EXPECT_EQ(field->TaskText().find('{'), std::string::npos) << language << " " << n;
        }
    }
    EXPECT_EQ(GameObject::Find(Field::NameOf(40))->GetComponent<Field>()->fieldText->text,
              "FINISH");
}

// Every active rectangle of the screen's canvas, in screen pixels.
void ForEachShownRect(Transform& t, const std::function<void(RectTransform&, float)>& visit)
{
    if (!t.gameObject().activeInHierarchy()) return;
    if (RectTransform* rect = RectTransform::Of(t.gameObject())) {
        Vector3 c[4];
        rect->GetWorldCorners(c);
        visit(*rect, c[2].x - c[0].x);
    }
    for (size_t i = 0; i < t.childCount(); ++i)
        ForEachShownRect(*t.GetChild(i), visit);
}

struct WindowShape {
    const char* name;
    int width, height;
    bool portrait; // the board's portrait arrangement is laid
};

void PrintTo(const WindowShape& shape, std::ostream* os)
{
    *os << shape.name;
}

class WindowShapes : public testing::TestWithParam<WindowShape> {};

TEST_P(WindowShapes, TheWholeTrackIsInViewAtTheWidestZoomAndNoPanelIsWiderThanTheWindow)
{
    const WindowShape& shape = GetParam();
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob", .width = shape.width, .height = shape.height});
    app.Frames(1);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    CameraController* controller = CameraController::Main();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, controller->LargestSize());
    EXPECT_EQ(BoardScene::UsesPortrait(*BoardScene::Find("Standard")), shape.portrait);

    // Widest zoom, even after a player tries to zoom out further, and panned about.
    app.input().Wheel(-50);
    app.Frames(2);
    EXPECT_FLOAT_EQ(camera->orthographicSize, controller->LargestSize());
    Rect view = camera->visibleWorldRect();
    const float half = BoardPieces::TILE_SIDE * BoardPieces::FIELD_SCALE / 2;
    for (int n = 0; n <= 40; ++n) {
        GameObject* obj = n == 0 ? GameObject::FindWithTag(Field::START_FIELD_TAG)
                                 : GameObject::Find(Field::NameOf(n));
        Vector3 p = obj->transform().position();
        EXPECT_GE(p.x - half, view.xMin()) << n;
        EXPECT_LE(p.x + half, view.xMax()) << n;
        EXPECT_GE(p.y - half, view.yMin()) << n;
        EXPECT_LE(p.y + half, view.yMax()) << n;
        // A lone resting token is as large as a walking one.
        EXPECT_NEAR(obj->transform().lossyScale().x * 30, Player::scale.x, 1e-4f);
    }

    // The turn bar, the coach line, a task's message and the quit question all fit across.
    Player& ann = MatchApp::player(0);
    Overseer::instance->ShowMessage(
        "A task long enough to fill the card of the message panel", ann.playerName, ann.GetColor(),
        ann.photo, [] {}, "Done");
    Overseer::instance->ShowQuitMessage();
    app.Frames(1);
    Transform& canvas = Overseer::mainCanvas->transform();
    ForEachShownRect(canvas, [&](RectTransform& rect, float width) {
        EXPECT_LE(width, static_cast<float>(shape.width) + 0.5f) << rect.gameObject().name();
    });
}

INSTANTIATE_TEST_SUITE_P(StandardBoardScene, WindowShapes,
                         testing::Values(WindowShape{"Portrait9x16", 360, 640, true},
                                         WindowShape{"Tablet3x4", 480, 640, true},
                                         WindowShape{"Wide16x9", 640, 360, false},
                                         WindowShape{"Ultrawide21x9", 840, 360, false},
                                         WindowShape{"Square4x3", 640, 480, false}),
                         testing::PrintToStringParamName());

} // namespace

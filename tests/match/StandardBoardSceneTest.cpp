// The Standard board as the game opens it: every field built, named and tagged as the match
// expects, every label readable in every language, and the whole board in the camera's view.
#include "MatchApp.h"

#include "platform/render/Camera.h"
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
            EXPECT_NE(label, Lang::MISSING_PHRASE) << language << " " << n;
        }
    }
    EXPECT_EQ(GameObject::Find(Field::NameOf(40))->GetComponent<Field>()->fieldText->text,
              "FINISH");
}

TEST(StandardBoardScene, TheWholeBoardIsInViewAtTheLargestCameraSize)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann"});
    app.Frames(1);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->orthographicSize, 70);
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
}

} // namespace

// Drags on the built Standard board: whatever lies on the table (tiles, their badges, the FINISH
// banner, the tokens) pans the camera; the screen's buttons keep the press for themselves.
#include "tests/e2e/match/MatchApp.h"

#include "board_view/CameraController.h"
#include "board_view/MyInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace {

struct DragStart {
    const char* name;
    // The object under the press: on the table, or a screen widget.
    std::function<GameObject*()> find;
    bool onTable;
    bool pans;
};

void PrintTo(const DragStart& start, std::ostream* os)
{
    *os << start.name;
}

// A piece of a field's label ("Text", "Badge", "Banner").
GameObject* FieldPart(int number, const std::string& part)
{
    GameObject* field = GameObject::Find(Field::NameOf(number));
    Transform* found = field ? field->transform().Find("Label/" + part) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

// The centre of a rectangle or of an object on the table, in screen pixels.
Vector2 OnScreen(GameObject& obj)
{
    Canvas::ForceUpdateCanvases();
    if (RectTransform* rect = RectTransform::Of(obj); rect && rect->canvas()) {
        Vector3 c[4];
        rect->GetWorldCorners(c);
        if (rect->canvas()->eventCamera()) {
            Vector3 middle = (c[0] + c[2]) * 0.5f;
            return rect->canvas()->eventCamera()->WorldToScreenPoint(middle).xy();
        }
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    return Camera::main()->WorldToScreenPoint(obj.transform().position()).xy();
}

class DragStarts : public testing::TestWithParam<DragStart> {};

TEST_P(DragStarts, PanWhenTheyBeginOnTheTable)
{
    const DragStart& start = GetParam();
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob", .width = 1280, .height = 720});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(2);
    GameObject* target = start.find();
    ASSERT_NE(target, nullptr) << start.name;

    // Close in on it, so the view has room to move.
    CameraController& camera = *CameraController::Main();
    camera.SetSize(camera.minCameraSize);
    if (start.onTable) {
        Vector3 at = target->transform().position();
        camera.transform().SetPosition({at.x, at.y, camera.transform().position().z});
    }
    app.Frames(3);
    ASSERT_TRUE(camera.isEnabled);

    // Drag toward where the view can go: the camera moves against the pointer.
    Vector3 before = camera.transform().position();
    Vector2 away = before.xy().magnitude() > 1 ? before.xy().normalized() : Vector2{1, 0};
    Vector2 from = OnScreen(*target);
    ASSERT_TRUE(from.x > 0 && from.x < 1280 && from.y > 0 && from.y < 720)
        << from.x << "," << from.y;
    app.input().MouseDown(from);
    app.Frames(1);
    for (int step = 1; step <= 4; ++step) {
        app.input().MouseMove(from + away * (15.0f * static_cast<float>(step)));
        app.Frames(1);
    }
    app.input().MouseUp(from + away * 60.0f);
    app.Frames(1);

    float moved = Vector2::Distance(camera.transform().position().xy(), before.xy());
    if (start.pans)
        EXPECT_GT(moved, 1.0f) << start.name << " should pan";
    else
        EXPECT_LT(moved, 0.01f) << start.name << " should keep the press";
    EXPECT_FALSE(MyInput::cursorHolding);
}

INSTANTIATE_TEST_SUITE_P(
    StandardBoard, DragStarts,
    testing::Values(
        DragStart{"NumberTile", [] { return GameObject::Find(Field::NameOf(5)); }, true, true},
        DragStart{"TaskTile", [] { return FieldPart(2, "Text"); }, true, true},
        DragStart{"ForwardBadge", [] { return FieldPart(4, "Badge"); }, true, true},
        DragStart{"JumpBadge", [] { return FieldPart(13, "Badge"); }, true, true},
        DragStart{"FinishBanner", [] { return FieldPart(40, "Banner"); }, true, true},
        DragStart{"Token", [] { return &MatchApp::player(0).gameObject(); }, true, true},
        DragStart{"DiceButton", [] { return &MatchApp::diceButton().gameObject(); }, false, false}),
    testing::PrintToStringParamName());

} // namespace

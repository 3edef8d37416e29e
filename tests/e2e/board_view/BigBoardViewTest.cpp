// The biggest board a file may hold, seen through the board camera: its tiles stand apart, and
// a label is rendered only while the camera shows it large enough to read.
#include "tests/e2e/match/MatchApp.h"

#include "board_view/CameraController.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/BoardPieces.h"

#include <cmath>

namespace {

constexpr int FIELDS = 1000;

struct Labels {
    int holding = 0; // labels that hold a rendered picture
    int shown = 0;   // labels drawn in the last frame
};

Labels CountLabels()
{
    Labels count;
    for (const Ref<Field>& field : MatchApp::controller().fields)
        if (const Text* text = field ? field->fieldText.get() : nullptr) {
            count.holding += text->holdsPicture() ? 1 : 0;
            count.shown += text->shownLastDraw() ? 1 : 0;
        }
    return count;
}

// The tile of field n on the screen, in pixels.
Rect TileOnScreen(int n)
{
    GameObject* field = GameObject::Find(Field::NameOf(n));
    Transform* tile = field ? field->transform().Find("Tile") : nullptr;
    if (!tile) return {};
    Vector3 c[4];
    tile->gameObject().GetComponent<SpriteRenderer>()->GetWorldCorners(c);
    Vector2 a = Camera::main()->WorldToScreenPoint(c[0]).xy();
    Vector2 b = Camera::main()->WorldToScreenPoint(c[2]).xy();
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void LookAt(int n, float size)
{
    CameraController& camera = *CameraController::Main();
    camera.SetSize(size);
    Vector3 at = GameObject::Find(Field::NameOf(n))->transform().position();
    camera.transform().SetPosition({at.x, at.y, camera.transform().position().z});
}

TEST(BigBoardView, ItsTilesStandApartWhereTheShippedBoardsKeepTheirSize)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob", .width = 1280, .height = 720});
    ASSERT_EQ(app.exitCode, 0);
    for (const BoardFile& board : BoardScene::Boards())
        EXPECT_EQ(BoardPieces::TileScale(board), 1) << board.name;
    app.Play(NumberBoard("Big", FIELDS), Record({"Ann", "Bob"}));
    app.Frames(3);
    // Fields 5 units apart: tiles of 19 units would cover each other four deep.
    const Rect a = TileOnScreen(500), b = TileOnScreen(501);
    ASSERT_GT(a.width, 0);
    EXPECT_LT(a.xMax(), b.xMin()) << "neighbours side by side, a gap between them";
    EXPECT_GT(b.xMin() - a.xMax(), 1);
    // At 1280 x 720 the whole board's numbers can be read: every label on the screen shows.
    const Labels whole = CountLabels();
    EXPECT_GT(whole.shown, FIELDS / 2);
    EXPECT_EQ(whole.holding, whole.shown) << "no picture held for a label off the screen";
}

TEST(BigBoardView, LabelsRenderOnlyWhereTheZoomMakesThemReadable)
{
    TempFolder data;
    // A small window: at the whole board's view a number would be a few pixels high.
    MatchApp app(data, {.players = "Ann,Bob", .width = 480, .height = 270});
    ASSERT_EQ(app.exitCode, 0);
    app.Play(NumberBoard("Big", FIELDS), Record({"Ann", "Bob"}));
    app.Frames(3);
    RenderSystem& render = *RenderSystem::current();
    const int wholeBoardCalls = render.drawCallsLastFrame();
    Labels opening = CountLabels();
    EXPECT_EQ(opening.holding, 0) << "no unreadable label is rendered at the opening";
    EXPECT_EQ(opening.shown, 0);

    // A pinch into the middle of the board: the labels in view render, sharp.
    LookAt(500, CameraController::Main()->minCameraSize);
    app.Frames(2);
    Labels close = CountLabels();
    EXPECT_GT(close.shown, 10);
    EXPECT_LT(close.shown, FIELDS / 3) << "only those in view";
    EXPECT_EQ(close.holding, close.shown);
    const Text& middle = *GameObject::Find(Field::NameOf(500))
                              ->transform()
                              .Find("Label/Text")
                              ->gameObject()
                              .GetComponent<Text>();
    EXPECT_TRUE(middle.shownLastDraw());
    EXPECT_EQ(middle.shownText(), "500");
    EXPECT_LT(render.drawCallsLastFrame(), wholeBoardCalls * 0.6)
        << "the tiles out of view are not drawn";

    // Panned to the far end of the first row, well away: the labels left behind give their
    // pictures back.
    LookAt(48, CameraController::Main()->minCameraSize);
    app.Frames(2);
    EXPECT_FALSE(middle.holdsPicture());
    EXPECT_TRUE(
        GameObject::Find(Field::NameOf(48))->GetComponent<Field>()->fieldText->shownLastDraw());

    // Back out to the whole board: every picture goes again.
    CameraController::Main()->SetSize(CameraController::Main()->LargestSize());
    app.Frames(2);
    EXPECT_EQ(CountLabels().holding, 0);
}

} // namespace

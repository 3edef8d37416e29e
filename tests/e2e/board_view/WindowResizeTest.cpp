// The built Standard board when its window changes shape: a view showing the whole track goes
// on showing all of it (and the standings, placed for that view, cover no field), also while
// the die or a token is followed; a view the player closed in keeps its zoom within the new
// limits and stays on the board.
#include "tests/e2e/match/MatchApp.h"

#include "board_view/CameraController.h"
#include "match/Dice.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "scenes/BoardPieces.h"
#include "scenes/DiceTable.h"
#include "scenes/StandingsPanel.h"
#include "scenes/StandingsPlacement.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Window {
    int width, height;
};

std::string Describe(const Window& w)
{
    return std::to_string(w.width) + "x" + std::to_string(w.height);
}

std::string Describe(const Rect& r)
{
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
           " " + std::to_string(static_cast<int>(r.width)) + "x" +
           std::to_string(static_cast<int>(r.height));
}

bool Overlap(const Rect& a, const Rect& b)
{
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The window takes a new shape. A headless run draws on an off-screen surface that keeps the
// size it was opened with and hands it back to the screen at each frame it draws, so from the
// first resize on the frames go undrawn, as a hidden window's do; all else runs as ever.
class ResizedWindow {
  public:
    ~ResizedWindow() { Screen::SetVisible(true); }
    void Resize(const Window& w)
    {
        Screen::SetVisible(false);
        Screen::SetSize(w.width, w.height);
    }
};

GameObject& FieldObject(int n)
{
    return n == 0 ? *GameObject::FindWithTag(Field::START_FIELD_TAG)
                  : *GameObject::Find(Field::NameOf(n));
}

// Every tile of the track lies inside the camera's view.
void ExpectWholeTrackInView()
{
    Rect view = Camera::main()->visibleWorldRect();
    const float half = BoardPieces::TILE_SIDE * BoardPieces::FIELD_SCALE / 2;
    for (int n = 0; n <= 40; ++n) {
        Vector3 p = FieldObject(n).transform().position();
        EXPECT_TRUE(p.x - half >= view.xMin() && p.x + half <= view.xMax() &&
                    p.y - half >= view.yMin() && p.y + half <= view.yMax())
            << "field " << n << " outside the view " << Describe(view);
    }
}

// The view never reaches past the table on an axis the table is wider than the view on.
void ExpectViewOnBoard()
{
    CameraController& camera = *CameraController::Main();
    Rect view = Camera::main()->visibleWorldRect();
    Vector2 board = camera.boardHalfSize;
    if (view.width < 2 * board.x) {
        EXPECT_GE(view.xMin(), -board.x - 1e-3f);
        EXPECT_LE(view.xMax(), board.x + 1e-3f);
    }
    if (view.height < 2 * board.y) {
        EXPECT_GE(view.yMin(), -board.y - 1e-3f);
        EXPECT_LE(view.yMax(), board.y + 1e-3f);
    }
}

// The standings (or their tab) as the window shows them now cover no tile as drawn.
void ExpectStandingsCoverNoField()
{
    Canvas::ForceUpdateCanvases();
    GameObject* root = GameObject::Find(StandingsPanel::NAME);
    ASSERT_NE(root, nullptr);
    Rect shown = root->GetComponent<StandingsPlacement>()->ShownRect();
    EXPECT_LE(shown.xMax(), Screen::width() + 0.5f);
    EXPECT_LE(shown.yMax(), Screen::height() + 0.5f);
    Camera& camera = *Camera::main();
    const float half = BoardPieces::TILE_SIDE * BoardPieces::FIELD_SCALE / 2;
    for (int n = 0; n <= 40; ++n) {
        Vector3 p = FieldObject(n).transform().position();
        Vector3 low = camera.WorldToScreenPoint({p.x - half, p.y - half, p.z});
        Vector3 high = camera.WorldToScreenPoint({p.x + half, p.y + half, p.z});
        Rect tile{low.x, low.y, high.x - low.x, high.y - low.y};
        EXPECT_FALSE(Overlap(shown, tile))
            << "field " << n << " at " << Describe(tile) << " under " << Describe(shown);
    }
}

void ExpectWidestView()
{
    CameraController& camera = *CameraController::Main();
    EXPECT_FLOAT_EQ(camera.size(), camera.LargestSize());
    ExpectWholeTrackInView();
}

struct Resizes {
    const char* name;
    std::vector<Window> windows; // the first opens the match, each next one is a resize
};

void PrintTo(const Resizes& r, std::ostream* os)
{
    *os << r.name;
}

class WindowResizes : public testing::TestWithParam<Resizes> {};

TEST_P(WindowResizes, TheWidestViewShowsTheWholeTrackAfterEachResize)
{
    const std::vector<Window>& windows = GetParam().windows;
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob,Wolfgang Amadeus,Żaneta Świątecka",
                        .width = windows[0].width,
                        .height = windows[0].height});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(2);
    ExpectWidestView();
    ResizedWindow window;
    for (size_t i = 1; i < windows.size(); ++i) {
        SCOPED_TRACE("resized to " + Describe(windows[i]));
        window.Resize(windows[i]);
        app.Frames(1);
        ExpectWidestView();
        app.Frames(3); // the standings settle on their new place
        ExpectWidestView();
        ExpectStandingsCoverNoField();
    }
}

INSTANTIATE_TEST_SUITE_P(CameraController, WindowResizes,
                         testing::Values(Resizes{"UltrawideToSquare", {{2560, 1080}, {1024, 768}}},
                                         Resizes{"PortraitToLandscape", {{720, 1280}, {1280, 720}}},
                                         Resizes{"LandscapeToPortraitAndBack",
                                                 {{1280, 720}, {720, 1280}, {1280, 720}}},
                                         Resizes{"PhoneToUltrawide", {{480, 640}, {2560, 1080}}}),
                         testing::PrintToStringParamName());

TEST(WindowResize, AViewThePlayerClosedInKeepsItsZoomWithinTheNewLimits)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob", .width = 1280, .height = 720});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(2);
    CameraController& camera = *CameraController::Main();
    ASSERT_TRUE(camera.isEnabled);
    float widest = camera.LargestSize();

    // One notch in, and to the board's top-right corner.
    app.input().Wheel(1);
    app.Frames(1);
    const float zoomed = widest - camera.scrollZoomMultiplier;
    ASSERT_FLOAT_EQ(camera.size(), zoomed);
    camera.transform().SetPosition({500, 500, camera.distance});
    app.Frames(1);
    ExpectViewOnBoard();

    // So wide a window that the whole table's height is less than the zoomed view's.
    const float ultrawideWidest =
        std::max(DiceTable::LANDSCAPE_WALLS.y, DiceTable::LANDSCAPE_WALLS.x / (2560.0f / 1080));
    ASSERT_LT(ultrawideWidest, zoomed);
    struct Step {
        Window window;
        float size; // expected after the resize
    };
    const Step steps[] = {
        {{1024, 768}, zoomed},           // more room: the zoom stays
        {{720, 1280}, zoomed},           // portrait: still within the limits
        {{2560, 1080}, ultrawideWidest}, // closes in to stay on the table
    };
    ResizedWindow window;
    for (const Step& step : steps) {
        SCOPED_TRACE("resized to " + Describe(step.window));
        window.Resize(step.window);
        app.Frames(2);
        EXPECT_FLOAT_EQ(camera.size(), step.size);
        ExpectViewOnBoard();
    }
}

TEST(WindowResize, FollowingTheDieAndTheTokenGoesOnWithTheNewLimits)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob", .width = 2560, .height = 1080});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(2);
    Dice& die = *MatchApp::controller().dice;
    app.input().KeyDown(KeyCode::Space);
    app.Frames(1);
    app.input().KeyUp(KeyCode::Space);
    ASSERT_TRUE(app.RunUntil([&] { return die.thrown; }));

    // While the die flies and the camera follows it.
    ResizedWindow window;
    window.Resize({1024, 768});
    app.Frames(1);
    for (int frame = 0; frame < 5 && die.thrown; ++frame) {
        SCOPED_TRACE("die followed, frame " + std::to_string(frame));
        ExpectWidestView();
        app.Frames(1);
    }

    // While the token walks and the camera follows it.
    Player& ann = MatchApp::player(0);
    ASSERT_TRUE(app.RunUntil([&] { return ann.isMoving(); }));
    window.Resize({720, 1280});
    app.Frames(1);
    for (int frame = 0; frame < 5 && ann.isMoving(); ++frame) {
        SCOPED_TRACE("token followed, frame " + std::to_string(frame));
        ExpectWidestView();
        app.Frames(1);
    }
    ASSERT_TRUE(app.RunUntil([&] { return !ann.isMoving(); }));
    ExpectWidestView();
}

} // namespace

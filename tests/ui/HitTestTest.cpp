/*
 * Checks which graphics a hit test at a screen point returns and in which order, the topmost
 * first. The scene overlaps three boxes on one canvas, and most checks change one property and
 * compare the names found at a point where all three lie. Later tests add more canvases: by sort
 * order on the screen, and one in the world seen through a camera. The tests call EventSystem
 * directly and read its results at once, with no pointer events or frames of their own.
 */
#include "UiScene.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"

#include <functional>

namespace {

// Keeps the order of the hits, so a comparison with a list of names also checks what lies over
// what.
std::vector<std::string> NamesAt(Vector2 p)
{
    std::vector<std::string> names;
    for (const RaycastResult& r : EventSystem::RaycastAll(p))
        names.push_back(r.gameObject->name());
    return names;
}

using Names = std::vector<std::string>;

// The centre counts from the parent's lower-left corner: screen pixels under the root, the
// parent's own coordinates under another box.
Image* Box(Transform* parent, const char* name, Vector2 centre, Vector2 size)
{
    return UiBuilder::CreateImage(parent, name, {{0, 0}, {0, 0}, centre, size}, Color::white());
}

struct HitScene : UiScene {
    Image* panel;
    Image* button;
    Image* later;
    HitScene() : UiScene(1920, 1080, false)
    {
        panel = Box(root(), "Panel", {500, 500}, {600, 600});
        // The panel's lower-left corner is at (200, 200), so (300, 300) within it is (500, 500) on
        // the screen.
        button = Box(&panel->transform(), "Button", {300, 300},
                     {200, 100}); // panel-local, from its lower-left
        // Made after the panel, so it is drawn over the panel and over the button inside it.
        later = Box(root(), "Later", {650, 550}, {200, 200});
    }
};

TEST(HitTest, TopMostFirstThenDownTheDrawingOrder)
{
    HitScene s;
    // On screen the panel spans 200..800, the button 400..600 x 450..550, "Later" 550..750 x
    // 450..650.
    EXPECT_EQ(NamesAt({580, 520}), (Names{"Later", "Button", "Panel"}));
    EXPECT_EQ(NamesAt({300, 300}), (Names{"Panel"}));
    EXPECT_EQ(NamesAt({1500, 900}), (Names{})) << "the canvas itself takes no hits";
    // Moving it before the panel puts it under the whole panel, the child button included.
    s.later->transform().SetAsFirstSibling();
    EXPECT_EQ(NamesAt({580, 520}), (Names{"Button", "Panel", "Later"}))
        << "an earlier sibling is below";
}

TEST(HitTest, ReportsEachObjectsLayer)
{
    HitScene s;
    s.button->gameObject().SetLayer(GameObject::LAYER_DEFAULT);
    // Left of "Later", which starts at 550, so only the button and the panel are hit.
    auto hits = EventSystem::RaycastAll({450, 500});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "Button");
    EXPECT_EQ(hits[0].layer, GameObject::LAYER_DEFAULT);
    EXPECT_EQ(hits[1].layer, GameObject::LAYER_UI);
    EXPECT_EQ(hits[0].graphic.get(), s.button);
}

TEST(HitTest, SkipsWhatTakesNoHits)
{
    // The point tested lies in all three boxes, so without a change the answer would be Later,
    // Button, Panel; what a case's list lacks is what its change took away.
    struct Case {
        const char* what;
        std::function<void(HitScene&)> change;
        Names expected;
    } cases[] = {
        {"graphic that takes no hits",
         [](HitScene& s) { s.button->raycastTarget = false; },
         {"Later", "Panel"}},
        {"switched-off graphic",
         [](HitScene& s) { s.later->SetEnabled(false); },
         {"Button", "Panel"}},
        {"switched-off parent hides its children",
         [](HitScene& s) { s.panel->gameObject().SetActive(false); },
         {"Later"}},
        {"parent graphic off, child still hit",
         [](HitScene& s) { s.panel->SetEnabled(false); },
         {"Later", "Button"}},
        {"group that blocks no hits",
         [](HitScene& s) {
             // The group stands on the panel, but the button within it stops taking hits as well.
             s.panel->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         {"Later"}},
        {"canvas without a raycaster",
         [](HitScene& s) { s.canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false); },
         {}},
        {"transparent graphic still takes hits",
         [](HitScene& s) { s.later->color.a = 0; },
         {"Later", "Button", "Panel"}},
    };
    for (const Case& c : cases) {
        HitScene s;
        c.change(s);
        EXPECT_EQ(NamesAt({580, 520}), c.expected) << c.what;
    }
}

TEST(HitTest, MaskClipsHitsOfWhatItHides)
{
    HitScene s;
    // The mask goes on the panel and clips its child, not the panel's siblings.
    s.panel->gameObject().AddComponent<RectMask2D>();
    // Moved to span 720..920 on screen, the button pokes out of the panel's right edge (800).
    s.button->rectTransform().SetAnchoredPosition({620, 300});
    // "Later" ends at 750, so at 780 only the button and the panel remain.
    EXPECT_EQ(NamesAt({780, 500}), (Names{"Button", "Panel"}));
    EXPECT_EQ(NamesAt({850, 500}), (Names{})) << "beyond the mask nothing under it is hit";
    // With the mask off, the part of the button past 800 can be hit again; the panel itself does
    // not reach that far.
    s.panel->GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(NamesAt({850, 500}), (Names{"Button"}));
}

TEST(HitTest, HigherSortOrderCanvasesComeFirstAndScreenCanvasesBeforeWorldOnes)
{
    HitScene s;
    Canvas* top = UiBuilder::CreateCanvas("Top", 5);
    Box(&top->transform(), "Overlay", {580, 520}, {50, 50});
    EXPECT_EQ(NamesAt({580, 520}).front(), "Overlay");
    // The overlay stays where it is and only the number changes, so its move from first to last is
    // due to the sort order.
    top->sortingOrder = -1;
    EXPECT_EQ(NamesAt({580, 520}).back(), "Overlay")
        << "a lower sort order is under the main canvas";
}

TEST(HitTest, WorldCanvasesAreHitThroughTheCameraAndComeAfterScreenOnes)
{
    HitScene s;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::MAIN_CAMERA_TAG);
    cam->transform().SetPosition({10, 5, -10});
    cam->AddComponent<Camera>()->orthographicSize = 54; // 10 pixels per world unit on 1080 lines
    // A label of a board object: a 4 x 2 world canvas at (30, 25), on the default layer.
    Canvas* board = UiBuilder::CreateWorldCanvas("Field Label", {4, 2});
    // The label now spans 28..32 by 24..26 in world units.
    board->transform().SetPosition({30, 25, 0});
    Image* label = UiBuilder::CreateImage(&board->transform(), "Number", UiPlacement::Stretch(),
                                          Color::white());
    label->gameObject().SetLayer(GameObject::LAYER_DEFAULT);
    // This point is 21.5 units right of the camera and 20.5 above it. At 10 pixels a unit that is
    // 215 and 205 from the middle of the screen, or (1175, 745), clear of the scene's own boxes.
    Vector3 at = Camera::main()->WorldToScreenPoint({31.5f, 25.5f, 0});
    EXPECT_NEAR(at.x, 960 + 215, 0.01f);
    auto hits = EventSystem::RaycastAll(at.xy());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "Number");
    EXPECT_EQ(hits[0].layer, GameObject::LAYER_DEFAULT);
    // Tells a hit on a world canvas from one on a screen canvas.
    EXPECT_FALSE(hits[0].screenSpace);
    // Half a unit past the label's right edge at 32.
    EXPECT_TRUE(
        EventSystem::RaycastAll(Camera::main()->WorldToScreenPoint({32.5f, 25, 0}).xy()).empty())
        << "beyond its 4 units";
    // A screen panel over the same point is reported first.
    Box(s.root(), "Over", at.xy(), {20, 20});
    EXPECT_EQ(NamesAt(at.xy()), (Names{"Over", "Number"}));
}

} // namespace

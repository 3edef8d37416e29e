/*
 * Lets a simulated pointer rest on one spot while the UI around it changes, and checks that hits
 * kept from earlier frames are given up when a change could alter them and reused when none could.
 * Watchers on the boxes append their notifications to one string held by the scene, which the
 * tests compare whole, so order and surplus count too. The usual course is to build the scene, let
 * the pointer rest (which empties the log), make a change, run a frame and compare. A counting
 * image shows when a canvas was walked again; a random run sets kept hits beside fresh ones.
 */
#include "UiScene.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HitCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"

#include <functional>
#include <random>
#include <string>

namespace {

// Writes the pointer notifications its object takes to one log.
class Watcher final : public Component,
                      public PointerEnterHandler,
                      public PointerExitHandler,
                      public PointerClickHandler {
  public:
    // Borrowed, not owned. It has to be set before the first notification, because Write
    // dereferences it without a check.
    std::string* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }

  private:
    // Gives entries such as "enter Panel;", the semicolon keeping joined entries apart within one
    // expected string.
    void Write(const char* what) { *log += std::string(what) + " " + gameObject().name() + ";"; }
};

// Counts the hit tests that reach it: a walk of its canvas that got this far.
class CountingImage final : public Image {
  public:
    // Mutable because the hit test is a const call that still has to count.
    mutable int tests = 0;
    // The comma operator counts first and then accepts whatever point is given, so the image turns
    // no hit away by its shape.
    bool RaycastLocal(Vector2) const override { return ++tests, true; }
};

// The centre of the 1920 x 1080 screen. At that size a canvas unit is one pixel, so the same pair
// serves as a mouse position and as an anchored position.
constexpr Vector2 POINTER{960, 540};

// Outlives the scene, whose end still sends the last exits.
struct PointerLog {
    // RestingScene names this base first, so the string is built before UiScene and destroyed
    // after it.
    std::string log;
};

// A screen canvas with a backdrop under the resting pointer and a panel beside it; a world
// canvas (a board label) beside it too, seen through the main camera.
struct RestingScene : PointerLog, UiScene {
    Image* back;
    Image* panel;
    Canvas* board;
    Image* label;
    Camera* camera;
    RestingScene() : UiScene(1920, 1080, false)
    {
        // Made before the panel and so an earlier sibling: where both cover the pointer, the panel
        // is the one on top. It spans 760 to 1160 by 340 to 740 and holds the pointer; the panel
        // spans 250 to 350 both ways and does not.
        back = Box(root(), "Back", POINTER, {400, 400});
        panel = Box(root(), "Panel", {300, 300}, {100, 100});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag(Camera::MAIN_CAMERA_TAG);
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 54; // 10 pixels per unit on 1080 lines
        board = UiBuilder::CreateWorldCanvas("Board Label", {4, 4});
        // The label is 4 units wide, so it spans 380 to 420 pixels right of the pointer and stays
        // out of its reach until something moves.
        board->transform().SetPosition({40, 0, 0}); // 400 pixels right of the pointer
        label = UiBuilder::CreateImage(&board->transform(), "Label", UiPlacement::Stretch(),
                                       Color::white());
    }
    // Both anchors lie in the parent's lower left corner, so the centre is measured from there.
    // The box is watched from the start, which lets boxes made in the middle of a test report to
    // the same log.
    Image* Box(Transform* parent, const char* name, Vector2 centre, Vector2 size)
    {
        Image* i =
            UiBuilder::CreateImage(parent, name, {{0, 0}, {0, 0}, centre, size}, Color::white());
        i->gameObject().AddComponent<Watcher>()->log = &log;
        return i;
    }
    void Rest()
    {
        input->scripted().MouseMove(POINTER);
        Frame(2);
        // Emptied after the frames, not before: the pointer's arrival sends an enter of its own,
        // and what follows should hold only what a later change causes.
        log.clear();
    }
};

// No case touches the mouse after the pointer has come to rest, so whatever lands in the log comes
// from the change alone.
TEST(HitCache, UiThatChangesUnderARestingPointerIsEnteredAndLeft)
{
    struct Case {
        const char* what;
        std::function<void(RestingScene&)> before; // then the pointer comes to rest
        std::function<void(RestingScene&)> change;
        // An exit precedes the enter that replaces it. A destroyed panel sends no exit, so that
        // case expects the enter alone.
        std::string log;
    } cases[] = {
        {"a panel slides under it",
         {},
         [](RestingScene& s) { s.panel->rectTransform().SetAnchoredPosition(POINTER); },
         "exit Back;enter Panel;"},
        {"the panel under it slides away",
         [](RestingScene& s) { s.panel->rectTransform().SetAnchoredPosition(POINTER); },
         [](RestingScene& s) {
             s.panel->rectTransform().SetAnchoredPosition({300, 300});
         },
         "exit Panel;enter Back;"},
        {"a panel under it is switched on",
         [](RestingScene& s) {
             s.panel->rectTransform().SetAnchoredPosition(POINTER);
             // Moved first and then switched off, so the pointer rests on the backdrop and the
             // change is only the switch.
             s.panel->gameObject().SetActive(false);
         },
         [](RestingScene& s) { s.panel->gameObject().SetActive(true); }, "exit Back;enter Panel;"},
        {"the panel under it stops taking hits",
         [](RestingScene& s) { s.panel->rectTransform().SetAnchoredPosition(POINTER); },
         [](RestingScene& s) { s.panel->raycastTarget = false; }, "exit Panel;enter Back;"},
        {"a group lets hits through the panel",
         [](RestingScene& s) {
             s.panel->rectTransform().SetAnchoredPosition(POINTER);
             // The group is added before the rest, so the change flips one flag and adds no
             // component.
             s.panel->gameObject().AddComponent<CanvasGroup>();
         },
         [](RestingScene& s) { s.panel->GetComponent<CanvasGroup>()->blocksRaycasts = false; },
         "exit Panel;enter Back;"},
        {"the panel grows to cover it",
         {},
         [](RestingScene& s) {
             // Its centre stays at 300, 300, so it now spans -450 to 1050 by -200 to 800, which
             // takes in 960, 540.
             s.panel->rectTransform().SetSizeDelta({1500, 1000});
         },
         "exit Back;enter Panel;"},
        {"the panel under it is destroyed",
         [](RestingScene& s) { s.panel->rectTransform().SetAnchoredPosition(POINTER); },
         [](RestingScene& s) { Object::Destroy(&s.panel->gameObject()); }, "enter Back;"},
        {"a new box is made over it",
         {},
         [](RestingScene& s) {
             s.Box(s.root(), "New", POINTER, {10, 10});
         },
         "exit Back;enter New;"},
        {"the backdrop is raised over the panel",
         [](RestingScene& s) { s.panel->rectTransform().SetAnchoredPosition(POINTER); },
         [](RestingScene& s) { s.back->transform().SetAsLastSibling(); }, "exit Panel;enter Back;"},
        {"a canvas of its own is sorted over it",
         [](RestingScene& s) {
             // Order -1 keeps it beneath the main canvas, so the pointer rests on Back until the
             // order becomes 1.
             Canvas* top = UiBuilder::CreateCanvas("Top", -1);
             s.Box(&top->transform(), "Overlay", POINTER, {50, 50});
         },
         [](RestingScene&) { GameObject::Find("Top")->GetComponent<Canvas>()->sortingOrder = 1; },
         "exit Back;enter Overlay;"},
        {"a canvas within another becomes one of its own, sorted over it",
         [](RestingScene& s) {
             Canvas* outer = UiBuilder::CreateCanvas("Outer", -5);
             // While nested, its own order 5 has no effect and it stays under Back with Outer at
             // -5. Destroying Outer's Canvas component, not its object, lets the 5 count.
             Canvas* inner = UiBuilder::CreateCanvas("Inner", 5);
             // Under an object without a rectangle, so that only being a canvas of its own
             // changes for it.
             GameObject* holder = GameObject::Create("Holder", &outer->transform());
             inner->transform().SetParent(&holder->transform(), true);
             s.Box(&inner->transform(), "Overlay", POINTER, {50, 50});
         },
         [](RestingScene&) { Object::Destroy(GameObject::Find("Outer")->GetComponent<Canvas>()); },
         "exit Back;enter Overlay;"},
        {"the screen shrinks the backdrop away",
         {},
         [](RestingScene&) { Screen::SetSize(960, 540); },
         "exit Back;"},
    };
    // The last case halves the screen and with it the canvas scale: Back then spans 380 to 580 by
    // 170 to 370 pixels, and the pointer at 960, 540 is left over nothing.
    for (const Case& c : cases) {
        RestingScene s;
        // An empty std::function tests false, and calling one would throw.
        if (c.before) c.before(s);
        s.Rest();
        c.change(s);
        s.Frame(2);
        EXPECT_EQ(s.log, c.log) << c.what;
    }
}

TEST(HitCache, ABoardLabelThatTheCameraBringsUnderTheStillPointerIsHit)
{
    RestingScene s;
    s.label->gameObject().AddComponent<Watcher>()->log = &s.log;
    // With the backdrop gone the pointer rests over nothing, so the label is the only thing that
    // can be entered.
    Object::Destroy(&s.back->gameObject());
    s.Rest();
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    s.camera->transform().SetPosition({40, 0, -10});
    s.Frame();
    EXPECT_EQ(s.log, "enter Label;");
    s.camera->orthographicSize = 5; // zoomed in: the label fills the screen
    s.Frame();
    // The log is not emptied between steps, so the same string again means the zoom sent neither a
    // second enter nor an exit.
    EXPECT_EQ(s.log, "enter Label;") << "still under it";
    s.camera->transform().SetPosition({0, 0, -10}); // at 108 pixels a unit, 4320 to the right
    s.Frame();
    EXPECT_EQ(s.log, "enter Label;exit Label;");
}

TEST(HitCache, ABoardLabelThatWhatHoldsItCarriesUnderTheStillPointerIsHit)
{
    RestingScene s;
    s.label->gameObject().AddComponent<Watcher>()->log = &s.log;
    Object::Destroy(&s.back->gameObject());
    GameObject* field = GameObject::Create("Field");
    s.board->transform().SetParent(&field->transform(), true);
    s.Rest();
    s.Frame(3); // nothing changes: the answer kept without a look
    EXPECT_EQ(s.log, "");
    // The board's local position stays the same while its world x becomes 40 - 40 = 0. Watching
    // the canvas's own transform alone would miss this.
    field->transform().SetPosition({-40, 0, 0}); // only the holder moves
    s.Frame();
    EXPECT_EQ(s.log, "enter Label;");
    // The board's centre lands at -40 + 40 * 0.01 = -39.6, which is 396 pixels left of the
    // pointer.
    field->transform().SetLocalScale({0.01f, 0.01f, 1}); // shrinks it away from the pointer
    s.Frame();
    EXPECT_EQ(s.log, "enter Label;exit Label;");
}

TEST(HitCache, AClickWithoutAMoveReachesWhatSlidUnderThePointer)
{
    RestingScene s;
    s.Rest();
    // The slide, the press and the release all fall before one frame, so the click finds Panel
    // only if the hit is looked up after the slide and not taken from the rest on Back.
    s.panel->rectTransform().SetAnchoredPosition(POINTER);
    s.input->scripted().MouseDown(POINTER);
    s.input->scripted().MouseUp(POINTER);
    s.Frame();
    EXPECT_EQ(s.log, "exit Back;enter Panel;click Panel;");
}

TEST(HitCache, AStillPointerOverAStillCanvasDoesNotWalkItAgain)
{
    RestingScene s;
    GameObject* box = GameObject::Create("Counted", s.root());
    box->AddComponent<RectTransform>()->SetSizeDelta({50, 50}); // at the canvas's centre
    auto* counted = box->AddComponent<CountingImage>();
    s.Rest();
    // How many walks the rest takes doesn't matter, so later counts are compared with this one. It
    // must be above zero, or a box that is never tested would pass the checks below.
    int tests = counted->tests;
    ASSERT_GT(tests, 0);
    s.Frame(5);
    EXPECT_EQ(counted->tests, tests) << "nothing moved";
    s.camera->transform().SetPosition({3, 1, -10});
    s.board->transform().SetPosition({0, 2, 0});
    s.Frame();
    EXPECT_EQ(counted->tests, tests) << "only the board label's canvas changed";
    // The panel moves, not the counted box: a change anywhere in a canvas costs that canvas one
    // walk, and exactly one.
    s.panel->transform().SetLocalPosition({10, 10, 0});
    s.Frame();
    EXPECT_EQ(counted->tests, tests + 1) << "its own canvas changed";
    s.input->scripted().MouseMove(POINTER + Vector2{1, 0});
    s.Frame();
    EXPECT_EQ(counted->tests, tests + 2) << "the pointer moved";
}

// Kept hits against a fresh test, across many random changes, the pointer mostly at rest.
TEST(HitCache, FindsWhatAFreshTestFindsInTheSameOrder)
{
    RestingScene s;
    std::vector<Image*> boxes{s.back, s.panel, s.label};
    // Hangs each new box under an earlier one: Box0 to Box2 under Back, Panel and Label, Box3 to
    // Box5 under Box0 to Box2. Moving or hiding a parent thus changes what its children hit. The
    // list holds 3 + i entries at step i, so the index is in range.
    for (int i = 0; i < 6; ++i)
        boxes.push_back(s.Box(&boxes[static_cast<size_t>(i)]->transform(),
                              ("Box" + std::to_string(i)).c_str(), {50.0f * i, 20}, {300, 200}));
    Canvas* second = UiBuilder::CreateWorldCanvas("Second", {30, 30});
    boxes.push_back(UiBuilder::CreateImage(&second->transform(), "Wide", UiPlacement::Stretch(),
                                           Color::white()));
    // A fixed seed repeats the same changes on every run, so a failing step number can be reached
    // again.
    std::mt19937 rng(7);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    // The remainder runs from 0 to 2000, so the result covers 0 to range with both ends included;
    // 1000 with a range of 1920 gives 960.
    auto coord = [&](float range) { return static_cast<float>(rng() % 2001) / 2000 * range; };
    // Lives across all steps; one made inside the loop would have nothing kept to get wrong.
    HitCache cache;
    Vector2 at = POINTER;
    std::vector<RaycastResult> kept;
    for (int step = 0; step < 400; ++step) {
        Image* box = boxes[pick(boxes.size())];
        switch (pick(9)) {
        case 0:
            at = {coord(1920), coord(1080)};
            break;
        case 1:
            box->rectTransform().SetAnchoredPosition({coord(1000), coord(800)});
            break;
        case 2:
            // Flips the object's own flag, whatever its parents' flags are, so a box may be
            // switched on and still be hidden by a parent.
            box->gameObject().SetActive(!box->gameObject().activeSelf());
            break;
        case 3:
            box->raycastTarget = !box->raycastTarget;
            break;
        case 4:
            box->transform().SetAsFirstSibling();
            break;
        case 5:
            s.camera->transform().SetPosition({coord(60) - 30, coord(30) - 15, -10});
            break;
        case 6:
            // Gives -1, 0 or 1. The cast comes before the subtraction because an unsigned 0 minus
            // 1 would wrap round.
            second->sortingOrder = static_cast<int>(pick(3)) - 1;
            break;
        case 7:
            box->rectTransform().SetSizeDelta({coord(600), coord(600)});
            break;
        default:
            // These steps matter as well: the kept answer has to hold when neither the scene nor
            // the pointer has changed.
            break; // nothing changes
        }
        cache.RaycastAll(at, false, kept);
        std::vector<RaycastResult> fresh = EventSystem::RaycastAll(at);
        // Stops the test on unequal sizes, because the loop below indexes both lists by the length
        // of the first.
        ASSERT_EQ(kept.size(), fresh.size()) << "step " << step;
        for (size_t i = 0; i < kept.size(); ++i) {
            ASSERT_EQ(kept[i].gameObject.get(), fresh[i].gameObject.get()) << "step " << step;
            ASSERT_EQ(kept[i].depth, fresh[i].depth) << "step " << step;
        }
    }
}

} // namespace

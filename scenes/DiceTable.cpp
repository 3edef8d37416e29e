#include "scenes/DiceTable.h"

#include "board_view/CameraController.h"
#include "board_view/FPSCounter.h"
#include "board_view/MyInput.h"
#include "match/Dice.h"
#include "match/DieSounds.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/CubeRenderer.h"
#include "platform/render/DieFaces.h"
#include "platform/render/ShapeSprites.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"

#include <string>

namespace {
// ---- the die's tuning, measured by bench/dice: a swipe of a few hundred pixels throws a
// tumble of three or four turns across a good part of the table that settles in about 1.3 s,
// and every face comes up equally often. Lengths scale with the die's edge, so the tumble
// looks the same at any size.
constexpr float EDGE = DiceTable::DIE_EDGE;
constexpr float DIE_MASS = 1;
constexpr float DIE_PULL = 75 * EDGE;     // along +depth in flight: 75 edges/s² at mass 1
constexpr float DIE_FORCE = 3.75f * EDGE; // a 300-pixel swipe leaves at 22 edges per second
constexpr float DIE_TORQUE = 1.5625f * EDGE * EDGE; // ... spinning at about 28 radians per second
constexpr float DIE_DRAG = 0.105f;                  // air drag, per second
constexpr float DIE_ANGULAR_DRAG = 0.36f;           // stops a die spinning on a corner like a top
// Below these for the world's deactivation time the die sleeps: its spin becomes exactly 0,
// which is what the settle test waits for.
constexpr float DIE_SLEEP_SPEED = EDGE / 4; // units per second
constexpr float DIE_SLEEP_SPIN = 0.8f;      // radians per second
constexpr float DEACTIVATION_SECONDS = 0.3f;
// The die's own surface is neutral: contacts multiply, so each surface below is the contact.
constexpr PhysicsMaterial DIE_SURFACE{.friction = 1, .bounciness = 1};
constexpr PhysicsMaterial FELT{.friction = 0.3f, .bounciness = 0.4f};
constexpr PhysicsMaterial CUSHION{.friction = 0.2f, .bounciness = 0.5f};

// ---- the table's build
constexpr float SLAB = 50; // thickness of the table top, walls and lid: no die passes through
constexpr Color RIM_COLOR{0.36f, 0.22f, 0.13f, 1};
constexpr float RIM_WIDTH = 2.5f;
constexpr int RIM_SORTING_ORDER = 50;
constexpr const char* TABLE_TOP = "Table Top"; // the felt: the die sounds different on it

// Camera body: a drag glides on and slows with this rate; keys reach about 133 units/s.
constexpr float CAMERA_DRAG = 3;
constexpr float CAMERA_DEPTH = -100;

GameObject* Slab(Transform* parent, const char* name, const Vector3& centre, const Vector3& size,
                 const PhysicsMaterial& surface)
{
    GameObject* obj = GameObject::Create(name, parent);
    obj->transform().SetLocalPosition(centre);
    auto* box = obj->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetMaterial(surface);
    return obj;
}

void RimBar(Transform* parent, const char* name, const Vector3& centre, const Vector2& size)
{
    GameObject* obj = GameObject::Create(name, parent);
    obj->transform().SetLocalPosition(centre);
    // The white sprite is a few pixels at 100 per unit; scale it to the bar.
    auto sprite = ShapeSprites::White();
    Vector2 unit = sprite->worldSize();
    obj->transform().SetLocalScale({size.x / unit.x, size.y / unit.y, 1});
    auto* r = obj->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->color = RIM_COLOR;
    r->sortingOrder = RIM_SORTING_ORDER;
}
} // namespace

void DiceTable::ConfigurePhysics()
{
    if (PhysicsWorld* world = PhysicsWorld::current())
        world->SetDeactivationTime(DEACTIVATION_SECONDS);
}

GameObject* DiceTable::CreateTable(Vector2 walls)
{
    GameObject* table = GameObject::Create("Dice Table");
    Transform* t = &table->transform();
    const float w = walls.x, h = walls.y, s = SLAB;
    const float depth = -LID_DEPTH + s; // the walls reach from the lid into the table
    const float mid = LID_DEPTH / 2;
    Slab(t, TABLE_TOP, {0, 0, s / 2}, {2 * (w + s), 2 * (h + s), s}, FELT);
    Slab(t, "Lid", {0, 0, LID_DEPTH - s / 2}, {2 * (w + s), 2 * (h + s), s}, CUSHION);
    Slab(t, "Wall Left", {-w - s / 2, 0, mid}, {s, 2 * (h + s), depth}, CUSHION);
    Slab(t, "Wall Right", {w + s / 2, 0, mid}, {s, 2 * (h + s), depth}, CUSHION);
    Slab(t, "Wall Bottom", {0, -h - s / 2, mid}, {2 * (w + s), s, depth}, CUSHION);
    Slab(t, "Wall Top", {0, h + s / 2, mid}, {2 * (w + s), s, depth}, CUSHION);

    // The rim shows where the walls stand, just inside them.
    const float r = RIM_WIDTH;
    RimBar(t, "Rim Left", {-w + r / 2, 0, 0}, {r, 2 * h});
    RimBar(t, "Rim Right", {w - r / 2, 0, 0}, {r, 2 * h});
    RimBar(t, "Rim Bottom", {0, -h + r / 2, 0}, {2 * w, r});
    RimBar(t, "Rim Top", {0, h - r / 2, 0}, {2 * w, r});
    return table;
}

Dice* DiceTable::CreateDie(const Vector3& parkingSpot)
{
    GameObject* die = GameObject::Create("Dice");
    die->transform().SetPosition(parkingSpot);
    die->transform().SetLocalScale(Vector3::one() * DIE_EDGE);

    DieFaces::Dress(*die->AddComponent<CubeRenderer>());

    auto* box = die->AddComponent<BoxCollider>();
    box->SetSize(Vector3::one());
    box->SetMaterial(DIE_SURFACE);

    auto* body = die->AddComponent<Rigidbody>();
    body->SetMass(DIE_MASS);
    body->SetDrag(DIE_DRAG);
    body->SetAngularDrag(DIE_ANGULAR_DRAG);
    body->SetSleepThresholds(DIE_SLEEP_SPEED, DIE_SLEEP_SPIN);
    body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    body->SetKinematic(true);
    body->SetInterpolate(true);

    die->AddComponent<DieSounds>()->feltName = TABLE_TOP;

    auto* dice = die->AddComponent<Dice>();
    dice->gravity = DIE_PULL;
    dice->force = DIE_FORCE;
    dice->torque = DIE_TORQUE;
    dice->minThrowLength = 100;
    // Marker k-1 sits at the centre of the face with k pips.
    for (int pips = 1; pips <= 6; ++pips) {
        GameObject* marker = GameObject::Create("Side " + std::to_string(pips), &die->transform());
        marker->transform().SetLocalPosition(CubeRenderer::FaceNormal(DieFaces::FaceShowing(pips)) *
                                             0.5f);
        dice->sides.push_back(marker);
    }
    return dice;
}

CameraController* DiceTable::AddCameraControls(GameObject& camera)
{
    if (!camera.GetComponent<Rigidbody>()) {
        auto* body = camera.AddComponent<Rigidbody>();
        body->SetDrag(CAMERA_DRAG);
        body->SetFreezeRotation(true);
        // It follows the die step by step: drawn between steps, as the die is.
        body->SetInterpolate(true);
    }
    if (auto* existing = camera.GetComponent<CameraController>()) return existing;
    return camera.AddComponent<CameraController>();
}

CameraController* DiceTable::CreateBoardCamera(float size)
{
    GameObject* obj = GameObject::Create("Main Camera");
    obj->SetTag(Camera::MAIN_CAMERA_TAG);
    obj->transform().SetPosition({0, 0, CAMERA_DEPTH});
    auto* camera = obj->AddComponent<Camera>();
    camera->orthographicSize = size;
    return AddCameraControls(*obj);
}

GameObject* DiceTable::CreatePointerInput()
{
    GameObject* obj = GameObject::Create("Pointer Input");
    obj->AddComponent<MyInput>();
    return obj;
}

GameObject* DiceTable::CreateFPSCounter()
{
    Canvas* canvas = UiBuilder::CreateCanvas("FPS Canvas", 1000);
    // Lower left, below the board and clear of the ranking, the dice button and the controls.
    Text* label = UiBuilder::CreateText(&canvas->transform(), "FPS",
                                        UiPlacement::At({0, 0}, {290, 24}, {540, 40}), "", 26,
                                        Color{1, 1, 1, 0.85f}, TextAnchor::MiddleLeft);
    label->gameObject().AddComponent<FPSCounter>();
    return &label->gameObject();
}

Dice* DiceTable::AddToBoard(const Vector3& parkingSpot, Vector2 walls)
{
    ConfigurePhysics();
    CreateTable(walls);
    CreatePointerInput();
    if (FPSCounter::showInBoardScenes) CreateFPSCounter();
    return CreateDie(parkingSpot);
}

#include "match/Dice.h"

#include "board_view/CameraController.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/CubeRenderer.h"
#include "platform/render/DieFaces.h"
#include "services/Lang.h"
#include "services/Overseer.h"

#include <algorithm>
#include <cmath>

namespace {
// Mouse button 0, or on a touch screen the first touch.
struct PrimaryPointer {
    bool wentDown = false;
    bool wentUp = false;
    Vector2 position;

    static PrimaryPointer Read()
    {
        if (Input::touchCount() > 0) {
            Touch t = Input::GetTouch(0);
            return {t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended, t.position};
        }
        return {Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), Input::mousePosition()};
    }
};
} // namespace

void Dice::Awake()
{
    rigid = GetComponent<Rigidbody>();
    look = GetComponent<CubeRenderer>();
    if (rigid) rigid->SetKinematic(true);
    startPos = {0, 0};
    diceStartPos = transform().position();
    SetEnabled(false); // dormant until the match enables it
}

void Dice::ResetDice()
{
    thrown = false;
    scoreGet = false;
    settling = false;
    waitframe = 0;
    timer = 0;
    if (CubeRenderer* cube = look.get()) cube->highlight = 0;
    StartTask(ActivateDice());
}

bool Dice::GlideToward(const Vector3& target, float speed)
{
    Vector3 here = transform().position();
    if (Vector3::Distance(here, target) <= ARRIVAL_DISTANCE) return false;
    transform().SetPosition(Vector3::Lerp(here, target, Time::deltaTime() * speed));
    return true;
}

FrameTask Dice::ActivateDice()
{
    co_await WaitWhile([this] { return isMoving(); });
    if (CameraController* cam = CameraController::Main())
        StartTask(cam->GoTo({0, 0, 0}, CAMERA_SPEED));
    beingMoved = true;
    if (rigid) rigid->SetKinematic(true);
    Vector3 target = throwingSpot();
    while (GlideToward(target, GLIDE_IN_SPEED))
        co_await NextFrame();
    // Not snapped onto the spot: it rests where the last step left it.
    if (rigid) rigid->SetKinematic(false);
    beingMoved = false;
}

FrameTask Dice::DeactivateDice()
{
    co_await WaitWhile([this] { return isMoving(); });
    beingMoved = true;
    if (rigid) rigid->SetKinematic(true);
    while (GlideToward(diceStartPos, GLIDE_OUT_SPEED))
        co_await NextFrame();
    // The body stays kinematic until the next glide in ends.
    if (CubeRenderer* cube = look.get()) cube->highlight = 0;
    SetEnabled(false);
    beingMoved = false;
}

void Dice::Update()
{
    // A die that has just come to rest shows nothing new, but its score is read at the next
    // physics step: the loop must not rest before it.
    if (thrown) Engine::Get().RequestFrameIn(0);
    LightTheFaceRead();
    if (thrown || beingMoved || nudging) return;
    if (throwWhenReady) {
        throwWhenReady = false;
        SwipeAtRandom();
        return;
    }
    Throw();
}

void Dice::LightTheFaceRead()
{
    CubeRenderer* cube = look.get();
    if (!cube) return;
    const int pips = thrown && settling ? FaceTowardTheCamera() : scoreGet ? lastResult : 0;
    if (pips == 0) {
        cube->highlight = 0;
        litSeconds = 0;
        return;
    }
    cube->highlightFace = DieFaces::FaceShowing(pips);
    litSeconds += Time::deltaTime();
    // It comes on, then breathes while the die lies still, so the picture never stands; once
    // the number is read and the die glides away it stays fully lit.
    const float on = std::min(1.0f, litSeconds / HIGHLIGHT_SECONDS);
    const float breath = 0.5f - 0.5f * std::cos(2 * Mathf::PI * litSeconds / BREATH_SECONDS);
    cube->highlight = scoreGet ? 1.0f : on * (1 - BREATH_DEPTH * breath);
}

int Dice::FaceTowardTheCamera() const
{
    // The running minimum starts at depth 0: a marker at 0 or deeper never counts; ties go to
    // the lower index.
    float best = 0;
    int result = 0;
    for (size_t i = 0; i < sides.size(); ++i) {
        if (!sides[i]) continue;
        float z = sides[i]->transform().position().z;
        if (z < best) {
            best = z;
            result = static_cast<int>(i) + 1;
        }
    }
    return result;
}

void Dice::Throw()
{
    PrimaryPointer pointer = PrimaryPointer::Read();
    if (pointer.wentDown) startPos = pointer.position;
    // (0, 0) marks "no press", so a press at that very pixel never throws.
    if (pointer.wentUp && startPos != Vector2{0, 0}) {
        Vector2 swipe = pointer.position - startPos;
        startPos = {0, 0};
        Swipe(swipe);
    }
}

void Dice::Swipe(Vector2 v)
{
    if (!rigid) return;
    GameController* controller = context.match.get();
    if (v.magnitude() < minThrowLength) {
        StartTask(Nudge(v));
        if (controller) controller->ThrowTooShort();
        return;
    }
    rigid->AddForce({v.x * force, v.y * force, 0});
    // About the swipe's own direction: a swipe to the right spins about the x axis.
    rigid->AddTorque({v.x * torque, v.y * torque, 0});
    thrown = true;
    if (controller) controller->DieThrown();
}

void Dice::SwipeAtRandom()
{
    RandomSource& chance = context.random ? *context.random : Engine::Get().random();
    float angle = chance.Between(0.0f, 2 * Mathf::PI);
    float length = KEY_SWIPE_LENGTH * static_cast<float>(Screen::height()) / 720.0f;
    Swipe(Vector2{std::cos(angle), std::sin(angle)} * std::max(length, minThrowLength));
}

FrameTask Dice::Nudge(Vector2 direction)
{
    // A little shake toward the flick (up, for a tap): the die is alive, it wants a real swipe.
    nudging = true;
    if (rigid) rigid->SetKinematic(true);
    Vector3 rest = transform().position();
    Vector2 d = direction.magnitude() > 0 ? direction.normalized() : Vector2{0, 1};
    for (float t = 0; t < NUDGE_SECONDS; t += Time::deltaTime()) {
        float out = std::sin(t / NUDGE_SECONDS * Mathf::PI) * NUDGE_DISTANCE;
        transform().SetPosition(rest + Vector3(d * out));
        co_await NextFrame();
    }
    transform().SetPosition(rest);
    if (rigid) rigid->SetKinematic(false);
    nudging = false;
}

void Dice::FixedUpdate()
{
    if (!thrown) return;
    if (CameraController* cam = CameraController::Main())
        cam->FollowTarget(transform(), CAMERA_SPEED);
    if (rigid) rigid->AddForce({0, 0, gravity});

    settling = rigid && rigid->velocity().magnitude() < rigid->sleepLinearThreshold() &&
               rigid->angularVelocity().magnitude() < rigid->sleepAngularThreshold();
    // Only the spin is tested, and never in the first step after the release.
    bool settled = rigid && rigid->angularVelocity().magnitude() < SETTLED_SPIN;
    if (settled && waitframe == 1 && !scoreGet) {
        CheckScore();
        startPos = {0, 0};
    }
    waitframe = 1;
    timer += Time::fixedDeltaTime();

    if (timer > VOID_THROW_SECONDS && !scoreGet) RepeatThrow();
}

void Dice::CheckScore()
{
    const int result = FaceTowardTheCamera();
    lastResult = result;
    // No face toward the camera: not a throw; the die is thrown again.
    if (result == 0) {
        RepeatThrow();
        return;
    }
    // The die is the table's: it throws for whoever is on turn.
    if (GameController* controller = context.match.get())
        controller->ThrowResult(controller->activePlayer(), result);
    StartTask(DeactivateDice());
    thrown = false;
    scoreGet = true;
}

void Dice::RepeatThrow()
{
    if (Overseer* overseer = context.overseer)
        overseer->ShowPopup(Lang::Phrase(REPEAT_THROW_KEY), POPUP_SECONDS);
    ResetDice();
}

// The physical die of a board scene: glides in when the match enables it, is thrown by a swipe,
// tumbles under physics, reports the face turned toward the camera and glides back to park.
//
// Depth (z) points away from the camera, so the die is pulled along +z onto the table and the
// face toward the camera is the one whose marker has the smallest depth.
#pragma once

#include "match/MatchContext.h"
#include "platform/core/Component.h"
#include "platform/core/FrameTask.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <vector>

class CubeRenderer;
class Rigidbody;

class Dice final : public Component {
  public:
    // ---- settings
    float gravity = 10;                 // pull along +depth per physics step while in flight
    float force = 10;                   // push per pixel of swipe, given once at release
    float torque = 15;                  // twist per pixel of swipe, about the swipe's own direction
    std::vector<Ref<GameObject>> sides; // face markers: sides[k-1] sits on the face with k pips
    float minThrowLength = 100;         // screen pixels

    MatchContext context; // the match the throws go to

    // ---- state
    Ref<Rigidbody> rigid;
    bool thrown = false;   // a throw is in flight
    bool scoreGet = false; // the current throw's number has been read
    Vector2 startPos;      // where the press began; (0, 0) means no press
    int waitframe = 0;     // 1 once the first physics step of a throw has passed
    Vector3 diceStartPos;  // the parking spot
    float timer = 0;       // physics seconds since the throw
    bool beingMoved = false;
    bool nudging = false;        // a swipe too short to throw is shaking the die
    bool throwWhenReady = false; // the keyboard asked for a throw: swipe once the die waits
    int lastResult = 0;          // the number the last settled throw read (0 before the first)
    // Thrown and slower than the body's sleep speeds: it lies (nearly) still and its number is
    // read once the physics puts it to sleep.
    bool settling = false;

    // A throw still tumbling after this much physics time is void and thrown again.
    static constexpr float VOID_THROW_SECONDS = 8;
    // Spin below which the die counts as settled, radians per second.
    static constexpr float SETTLED_SPIN = 0.005f;
    static constexpr float GLIDE_IN_SPEED = 5;
    static constexpr float GLIDE_OUT_SPEED = 3;
    static constexpr float CAMERA_SPEED = 5;
    static constexpr float ARRIVAL_DISTANCE = 1;
    static constexpr float POPUP_SECONDS = 1;
    static constexpr const char* REPEAT_THROW_KEY = "RepeatThrow";
    // A throw from the keyboard: an ordinary swipe, this long on a screen 720 pixels high.
    static constexpr float KEY_SWIPE_LENGTH = 300;
    static constexpr float NUDGE_SECONDS = 0.3f;
    static constexpr float NUDGE_DISTANCE = 2.5f; // world units, at the peak of the shake
    // The face about to be read lights up over this long once the die settles.
    static constexpr float HIGHLIGHT_SECONDS = 0.15f;
    static constexpr float BREATH_SECONDS = 0.6f; // then it breathes, this much of its glow
    static constexpr float BREATH_DEPTH = 0.35f;

    bool isMoving() const { return beingMoved; }
    // At the throwing spot, waiting for a swipe.
    bool isReady() const { return enabled() && !thrown && !beingMoved && !nudging && !scoreGet; }

    // One swipe of v screen pixels, however it was made: long enough, it throws; shorter, it
    // nudges the die and the match asks for a harder swipe.
    void Swipe(Vector2 v);
    // A swipe of ordinary strength in a random direction, for the keyboard.
    void SwipeAtRandom();

    // Glide to the throwing spot, and back to the parking spot.
    FrameTask ActivateDice();
    FrameTask DeactivateDice();

    // Where the die is thrown from: the world origin at the parking depth.
    Vector3 throwingSpot() const { return {0, 0, diceStartPos.z}; }

  private:
    void Awake() override;
    void OnEnable() override { ResetDice(); }
    void Update() override;
    void FixedUpdate() override;

    void ResetDice();
    // The beat between the die settling and its number being read: the face toward the
    // camera lights up, and stays lit while the die glides back.
    void LightTheFaceRead();
    int FaceTowardTheCamera() const; // the pips on it; 0 for none
    void Throw();
    void CheckScore();
    void RepeatThrow();
    FrameTask Nudge(Vector2 direction);
    // One frame of gliding toward target; false once within ARRIVAL_DISTANCE.
    bool GlideToward(const Vector3& target, float speed);

    Ref<CubeRenderer> look;
    float litSeconds = 0; // how long the face read has been lit
};

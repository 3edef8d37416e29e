// Scene content for throwing the die: the table top and the walls that keep the die in view,
// the die itself, the board camera's controls and the pointer tracker. Board scenes, tests
// and the die benchmark all build it through here.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

class CameraController;
class Dice;
class GameObject;
class Transform;

class DiceTable {
  public:
    // ---- geometry, world units; the table top is the board plane z = 0
    static constexpr float DIE_EDGE = 10;
    // The die hovers this far above the table while parked and gliding, so a throw drops it.
    static constexpr float DIE_LIFT = 2 * DIE_EDGE;
    static constexpr float PARKING_DEPTH = -(DIE_EDGE / 2 + DIE_LIFT);
    // Inner faces of the walls: the view at the camera's largest size (70) on a 16:9 screen.
    static constexpr float WALL_HALF_WIDTH = 120;
    static constexpr float WALL_HALF_HEIGHT = 66;
    static constexpr Vector2 LANDSCAPE_WALLS{WALL_HALF_WIDTH, WALL_HALF_HEIGHT};
    // The table a portrait arrangement of a board lies on: about the shape of a 9:16 screen.
    static constexpr Vector2 PORTRAIT_WALLS{75, 132};
    // Inner face of the lid over the table, so that nothing flies out toward the camera.
    static constexpr float LID_DEPTH = -4 * DIE_EDGE;
    // Where the die waits between throws: the lower-left corner of the table.
    static constexpr Vector3 PARKING_SPOT{-WALL_HALF_WIDTH + DIE_EDGE * 1.5f,
                                          -WALL_HALF_HEIGHT + DIE_EDGE * 1.5f, PARKING_DEPTH};
    static constexpr Vector3 ParkingSpot(Vector2 walls)
    {
        return {-walls.x + DIE_EDGE * 1.5f, -walls.y + DIE_EDGE * 1.5f, PARKING_DEPTH};
    }

    // The table top, the walls and the lid (fixed colliders), with a visible rim on the walls.
    // walls: the inner faces' half width and half height.
    static GameObject* CreateTable(Vector2 walls = LANDSCAPE_WALLS);
    // The die at its parking spot, dormant until the match enables it.
    static Dice* CreateDie(const Vector3& parkingSpot = PARKING_SPOT);
    // Gives a camera object its body and the board camera controller.
    static CameraController* AddCameraControls(GameObject& camera);
    // A main camera looking at the board from the camera side, with the board controls.
    static CameraController* CreateBoardCamera(float size = 70);
    // The object with MyInput that tells the camera's drags from presses on the UI.
    static GameObject* CreatePointerInput();
    // The frame-rate label in a corner of its own canvas.
    static GameObject* CreateFPSCounter();
    // The world's settings the die's tuning relies on (how soon a resting body sleeps).
    static void ConfigurePhysics();

    // Everything above a board scene needs besides its own camera: physics settings, table,
    // die, pointer input, and the frame-rate label when the program asked for it.
    static Dice* AddToBoard(const Vector3& parkingSpot = PARKING_SPOT,
                            Vector2 walls = LANDSCAPE_WALLS);
};

// One pointer's hit tests, kept from frame to frame. A canvas is tested again only when
// something that decides its hits changed: its tree (Transform::treeStamp: places, sizes,
// switches, components), its sort order, mode or place on the screen (its camera moved or
// zoomed), the screen's size or a hit switch; a press or a release alone tests nothing again.
// The other canvases give their last hits: a hit test walks every object of a canvas, and most
// frames change none of them, or only a few small world canvases. A canvas whose tree holds
// nothing that takes hits (a board label) is not tested again wherever it moves, and one whose
// tree stayed as it was is not tested at a point that, carried back to where the canvas was,
// lies outside every place it could take a hit (a label far from the pointer while the camera
// glides or the pointer moves). While nothing that any canvas's answer hangs on changed and
// the pointer rests, a call gives the last answer without a look at a single canvas.
//
// What it finds is what EventSystem::RaycastAll finds at that point, in the same order.
#pragma once

#include "platform/core/Matrix4x4.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/ui/RaycastResult.h"

#include <cstdint>
#include <vector>

class Camera;
class Canvas;
class Transform;

class HitCache {
  public:
    // Every object under the screen point, top-most first; out is cleared first. retest:
    // test every canvas again.
    void RaycastAll(Vector2 screen, bool retest, std::vector<RaycastResult>& out);

  private:
    // What a canvas's walk visits and places.
    struct TreeState {
        const Canvas* canvas = nullptr;
        uint64_t tree = 0;
        uint64_t parentTree = 0; // the parent's, when its rectangle places the canvas
        bool root = true;
        bool screenSpace = true;
        int sortingOrder = 0;
        bool operator==(const TreeState& other) const;
    };
    // Where its rectangles are on the screen.
    struct Place {
        bool seen = true; // a world canvas has a camera to be seen through
        Matrix4x4 toScreen;
        bool operator==(const Place& other) const;
    };
    // What tells, without a walk, that nothing deciding its hits changed: its own tree, its
    // parent and its place in the world (and the parents above it). When its parent's
    // rectangle places it, the parent's stamp and the whole tree's stand in for that
    // rectangle, which the rectangles above size.
    struct Quick {
        uint64_t tree = 0;
        const Transform* parent = nullptr;
        uint64_t parentTree = 0;
        uint64_t world = 0;
        uint64_t top = 0;
        int sortingOrder = 0;
        bool screenSpace = true;
        bool operator==(const Quick&) const = default;
    };
    struct CanvasHits {
        TreeState tree;
        Place place;                     // where it was when tested
        bool couldHit = true;            // false: nothing in the tree takes hits
        Rect reach;                      // outside it, as placed then, no hit: screen pixels
        std::vector<RaycastResult> hits; // depth counted from 0 in this canvas
        Quick quick;                     // as of the last call
    };
    // World canvases mostly share one camera: its matrix is worked out once a test.
    struct CameraMatrix {
        const Camera* camera = nullptr;
        Matrix4x4 worldToScreen;
    };
    static TreeState TreeOf(const Canvas& canvas);
    static Quick QuickOf(const Canvas& canvas, bool rectParent);
    // A fingerprint of the cameras and their views.
    static uint64_t CamerasNow();
    static Place PlaceOf(const Canvas& canvas, CameraMatrix& camera);
    static void Test(Canvas& canvas, Vector2 screen, CanvasHits& into);
    // The last test of that canvas, when it still holds at the point; moved: the point is not
    // the one it was tested at.
    CanvasHits* Kept(const Canvas& canvas, size_t index, CameraMatrix& camera, Vector2 screen,
                     bool moved);
    static bool OutOfReach(const CanvasHits& last, const Place& now, Vector2 screen);

    // What every canvas's answer hangs on besides the pointer, the cameras and the screen: the
    // watched trees, the canvases switched on, the rectangles made, the draw orders and modes.
    struct Everything {
        uint64_t trees = 0, canvases = 0, rects = 0, orders = 0, modes = 0;
        bool operator==(const Everything&) const = default;
    };
    static Everything EverythingNow();

    std::vector<CanvasHits> canvases, next;
    std::vector<RaycastResult> lastOut;
    Everything everything;
    bool rectParents = false; // a canvas whose parent's rectangle places it (and so sizes it)
    Vector2 testedAt;
    int screenWidth = 0;
    int screenHeight = 0;
    uint64_t switchFlips = 0;
    uint64_t cameras = 0;
    bool camerasStill = false; // since the last call
    uint64_t canvasSwitches = 0, rectsMade = 0;
    // No canvas switched on or off and no rectangle made since the last call: each canvas is a
    // root or not, and placed by its parent's rectangle or not, as it was.
    bool parentsStill = false;
    bool tested = false;
};

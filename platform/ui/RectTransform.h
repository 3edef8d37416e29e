// The layout rectangle of a UI object: anchors in the parent's rectangle, pivot, anchored
// position and size delta, as the UI toolkit's widgets and the game's layouts use them.
//
// The object's Transform keeps its local position; this component writes the x and y of it
// from the anchors and the parent's rectangle. When something else moves the object (a
// SetParent that keeps the world position, say), the anchored position is taken from where
// the object now is, so both views always agree. Units are the canvas's: for a screen canvas
// with a scaler they are reference-resolution units, not pixels.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/UiParts.h"

class Canvas;

class RectTransform final : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    static constexpr uint8_t KIND = UiParts::RECT_TRANSFORM;
    using KindClass = RectTransform;
    RectTransform()
    {
        AddKindBits(KIND);
        ++made;
    }
    // Grows with every rectangle made (one that comes to an object may place a canvas below).
    static uint64_t madeCount() { return made; }

    // The rectangle of an object, or null when it has none.
    static RectTransform* Of(const GameObject& obj) { return obj.GetComponent<RectTransform>(); }

    Vector2 anchorMin() const { return minAnchor; }
    Vector2 anchorMax() const { return maxAnchor; }
    Vector2 pivot() const { return pivotPoint; }
    Vector2 sizeDelta() const { return size; }
    // Where the pivot sits relative to the anchors' reference point (parent units).
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Keeps the anchors and changes the size delta so the rectangle has this size.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local units, its position the lower-left corner relative to the pivot.
    Rect rect() const;
    // The parent's rectangle in the parent's local units (empty when the parent has none).
    Rect parentRect() const;
    // Corners in world space / local space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;
    void GetLocalCorners(Vector3 out[4]) const;

    // The canvas that draws this rectangle (the nearest one above, or on, the object).
    Canvas* canvas() const;
    // A screen point in this rectangle's local units, through its canvas (and camera for a
    // world-space canvas). False when the point's ray misses the rectangle's plane.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // Applies the anchors to this object and every ancestor now (normally done before drawing
    // and hit testing).
    void ForceUpdateRectTransforms();

    // For the canvas's layout pass: places this object in a parent rectangle already known.
    void Place(const Rect& parentRectangle);
    // This rectangle inside a parent rectangle (local units, relative to the pivot).
    Rect RectInParent(const Rect& parentRectangle) const;

    // The point of the plane z = 0 of a local space that a matrix maps onto a screen point
    // (x, y; depth ignored). False when that plane is seen edge-on.
    static bool SolveLocalPoint(const Matrix4x4& localToScreen, Vector2 screen, Vector2& local);
    // Local to screen pixels through the canvas (identity canvas for a screen canvas).
    bool LocalToScreenMatrix(Matrix4x4& out) const;

  private:
    friend class Canvas;
    void Awake() override;
    Vector2 AnchorReference(const Rect& parentRectangle) const;
    void SyncFromTransform() const;
    void PlaceNow();
    // A screen canvas at the top of its tree drives this rectangle; null otherwise.
    Canvas* DrivingCanvas() const;
    // What a rectangle's size and place around its pivot hang on beyond its own tree: the
    // whole tree it is in (the rectangles above and their canvas), the screen, and the canvases'
    // modes and switches. While it stays, rect() gives what it gave.
    struct Layout {
        const Transform* top = nullptr;
        uint64_t topStamp = 0;
        int screenWidth = 0, screenHeight = 0;
        uint64_t modes = 0, canvases = 0;
        bool operator==(const Layout&) const = default;
    };
    Layout LayoutNow() const;

    Vector2 minAnchor{0.5f, 0.5f};
    Vector2 maxAnchor{0.5f, 0.5f};
    Vector2 pivotPoint{0.5f, 0.5f};
    Vector2 size{100, 100};
    mutable Vector2 anchored{0, 0};
    mutable Vector2 writtenLocal{0,
                                 0}; // local x, y last written; a difference means an outside move
    mutable bool placed = false;
    mutable Layout rectLayout;
    mutable Rect rectKept;
    static inline uint64_t made = 0;
};

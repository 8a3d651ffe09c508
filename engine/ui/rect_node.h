// Rectangle layout of an interface element: anchors in the parent's rectangle, pivot, offset and size.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

// The element's transform holds its pivot point in the parent's local space (reference units under a
// canvas); a root canvas scales reference units to screen pixels, so world positions of elements are
// screen pixels and rotations and scales of the transforms apply to drawing and hit tests alike.
//
// The anchors are a rectangle in the parent's normalised rectangle; the element's size is the anchor
// rectangle's size plus SizeDelta, and its pivot stands AnchoredPosition away from the anchor rectangle's
// point at the pivot. Moving the transform directly (a tween) moves AnchoredPosition with it.
class RectNode : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 a);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 a);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 p);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 s);
    // Sets the size along one axis keeping the anchors (SizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Size in the element's own units (reference units under a canvas).
    Vector2 Size() const;
    // The rectangle in the element's local space: the pivot at the origin.
    Rect LocalRect() const;
    // Corners in world space (screen pixels under an overlay canvas): bottom-left, top-left, top-right,
    // bottom-right.
    std::array<Vector3, 4> WorldCorners() const;
    // The screen-aligned bounds of the world corners.
    Rect ScreenRect() const;
    // The screen point in the element's local space (the pivot at the origin).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Places the transform from the anchors and the parent's current size. Canvases do this for their
    // trees every frame and before drawing and hit tests; setters do it for the element itself.
    void UpdateLayout();
    // The same within a canvas's walk down its tree, which knows the parent's node (null when the parent
    // has none) and its size, so no size is worked out again up the tree.
    void PlaceIn(const RectNode* parent, Vector2 parentSize);
    // Size under a parent of that size.
    Vector2 SizeIn(Vector2 parentSize) const {
        return {parentSize.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                parentSize.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    }

private:
    Vector2 ParentSize() const;
    // The anchor rectangle's point at the pivot, in the space of a parent of that pivot and size.
    Vector2 AnchorReference(Vector2 parentPivot, Vector2 parentSize) const;

    Vector2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{}, _sizeDelta{100, 100};
    // What the last layout wrote, to notice the transform being moved by others.
    bool _placed = false;
    Vector2 _placedLocal{}, _placedReference{};
};

}  // namespace engine::ui

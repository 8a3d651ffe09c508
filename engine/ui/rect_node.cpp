// Rectangle layout: sizes from the anchors up the tree, the transform placed at the pivot.
#include "engine/ui/rect_node.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void RectNode::SetAnchorMin(Vector2 a) {
    _anchorMin = a;
    UpdateLayout();
}
void RectNode::SetAnchorMax(Vector2 a) {
    _anchorMax = a;
    UpdateLayout();
}
void RectNode::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    UpdateLayout();
}
void RectNode::SetPivot(Vector2 p) {
    _pivot = p;
    UpdateLayout();
}
void RectNode::SetSizeDelta(Vector2 s) {
    _sizeDelta = s;
    UpdateLayout();
}

// While the transform still holds what the last layout wrote, the stored value is returned as it
// was set. Once something else has moved it, the offset is worked out from the last reference
// point: placed at x 60 with reference 50 it reads 10, and after a tween to 75 it reads 25.
Vector2 RectNode::AnchoredPosition() const {
    if (!_placed) return _anchoredPosition;
    Vector3 lp = GetTransform().LocalPosition();
    if (lp.x == _placedLocal.x && lp.y == _placedLocal.y) return _anchoredPosition;
    return {lp.x - _placedReference.x, lp.y - _placedReference.y};
}

void RectNode::SetAnchoredPosition(Vector2 p) {
    _anchoredPosition = p;
    _placed = false;  // the new value wins over a moved transform
    UpdateLayout();
}

// Solves SizeIn for the size delta. With a parent 400 wide and anchors 0 to 1, a size of 300
// stores 300 - 400 = -100. The result holds for the parent's present size; when the parent
// changes, stretched anchors change the size again.
void RectNode::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parent = ParentSize();
    if (axis == Axis::Horizontal)
        _sizeDelta.x = size - parent.x * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - parent.y * (_anchorMax.y - _anchorMin.y);
    UpdateLayout();
}

// Without a parent, or under one that has no RectNode, this is zero, so the anchors add nothing
// and the size is the size delta alone.
Vector2 RectNode::ParentSize() const {
    Transform* parent = GetTransform().Parent();
    if (!parent) return {};
    auto* node = parent->GetGameObject().GetComponent<RectNode>();
    return node ? node->Size() : Vector2{};
}

// Climbs through ParentSize until a root canvas or a parent without a node ends the recursion. A
// root canvas takes its logical size and ignores its own anchors and size delta.
Vector2 RectNode::Size() const {
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) return canvas->LogicalSize();
    return SizeIn(ParentSize());
}

Rect RectNode::LocalRect() const {
    Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// For a parent 200 wide with pivot 0.5 the rectangle starts at -100; anchors 0.25 and 0.75 give
// -50 and 50, and an own pivot of 0 picks -50.
Vector2 RectNode::AnchorReference(Vector2 parentPivot, Vector2 parentSize) const {
    const Rect pr{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y, parentSize.x, parentSize.y};
    Vector2 amin{pr.x + _anchorMin.x * pr.width, pr.y + _anchorMin.y * pr.height};
    Vector2 amax{pr.x + _anchorMax.x * pr.width, pr.y + _anchorMax.y * pr.height};
    return {amin.x + (amax.x - amin.x) * _pivot.x, amin.y + (amax.y - amin.y) * _pivot.y};
}

// Moves only this element's transform. Children whose anchors depend on its size or pivot keep
// their old places until they are laid out themselves.
void RectNode::UpdateLayout() {
    // A root canvas is placed by the canvas itself.
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) return;
    Transform* parent = GetTransform().Parent();
    const RectNode* node = parent ? parent->GetGameObject().GetComponent<RectNode>() : nullptr;
    PlaceIn(node, node ? node->Size() : Vector2{});
}

void RectNode::PlaceIn(const RectNode* parent, Vector2 parentSize) {
    Transform& t = GetTransform();
    Vector3 lp = t.LocalPosition();
    // This must come before the new reference is stored: the move was made relative to the old
    // one, and measuring it against the new one would mix a parent's resize into the offset.
    if (_placed && (lp.x != _placedLocal.x || lp.y != _placedLocal.y))
        _anchoredPosition = {lp.x - _placedReference.x, lp.y - _placedReference.y};
    // With no parent node the reference is the origin, so the anchored position is the local
    // position itself.
    Vector2 ref = parent ? AnchorReference(parent->Pivot(), parentSize) : Vector2{};
    // Layout works in x and y only, so depth is carried over unchanged.
    Vector3 want{ref.x + _anchoredPosition.x, ref.y + _anchoredPosition.y, lp.z};
    if (want.x != lp.x || want.y != lp.y) t.SetLocalPosition(want);
    _placed = true;
    _placedLocal = {want.x, want.y};
    _placedReference = ref;
}

std::array<Vector3, 4> RectNode::WorldCorners() const {
    Rect r = LocalRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.XMin(), r.YMin(), 0}), t.TransformPoint({r.XMin(), r.YMax(), 0}),
            t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.YMin(), 0})};
}

Rect RectNode::ScreenRect() const {
    auto c = WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vector2 RectNode::ScreenToLocal(Vector2 p) const {
    // The element's own depth is used for the point, since a screen point has none.
    Vector3 l = GetTransform().InverseTransformPoint({p.x, p.y, GetTransform().Position().z});
    return {l.x, l.y};
}

bool RectNode::ContainsScreenPoint(Vector2 p) const {
    // A collapsed element (scaled to nothing, as a hidden view is) covers no point.
    Vector3 scale = GetTransform().LossyScale();
    // Tested before ScreenToLocal because a zero scale cannot be inverted.
    if (scale.x == 0 || scale.y == 0) return false;
    Rect r = LocalRect();
    Vector2 l = ScreenToLocal(p);
    // Closed on every edge, so an element covering the screen catches the last pixel row too.
    return l.x >= r.XMin() && l.x <= r.XMax() && l.y >= r.YMin() && l.y <= r.YMax();
}

}  // namespace engine::ui

// Dragging and gliding of a scroll view's content, kept inside the viewport.
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_node.h"

namespace engine::ui {

namespace {
// The slowdown multiplies the speed and so never quite reaches zero; below this an axis is set to
// rest, which lets Update return early.
constexpr float kStopSpeed = 1;  // reference units per second
}

// At a scale of 2, a drag of 10 pixels is 5 units. A view scaled to zero gives 0, so dragging it
// moves nothing.
float ScrollRect::UnitsPerPixel() const {
    const float s = std::fabs(GetTransform().LossyScale().y);
    return s > 0 ? 1 / s : 0;
}

// Content 900 high in a view 300 high can move 600. Content that fits, or a disabled axis, gives
// 0.
Vector2 ScrollRect::Range() const {
    const RectNode* content = _content.Get();
    const auto* view = GetComponent<RectNode>();
    if (!content || !view) return {};
    const Vector2 c = content->Size(), v = view->Size();
    return {_horizontal ? std::max(0.0f, c.x - v.x) : 0, _vertical ? std::max(0.0f, c.y - v.y) : 0};
}

// Measured from the transform's current position, left edge to left edge and top to top. With the
// view's top at 150 and the content's top at 200, the vertical offset is 50.
Vector2 ScrollRect::Offset() const {
    const RectNode* content = _content.Get();
    const auto* view = GetComponent<RectNode>();
    if (!content || !view) return {};
    const Vector3 lp = content->GetTransform().LocalPosition();
    const Rect c = content->LocalRect(), v = view->LocalRect();
    return {v.XMin() - (lp.x + c.XMin()), (lp.y + c.YMax()) - v.YMax()};
}

void ScrollRect::SetOffset(Vector2 offset) {
    RectNode* content = _content.Get();
    if (!content) return;
    const Vector2 range = Range();
    offset = {std::clamp(offset.x, 0.0f, range.x), std::clamp(offset.y, 0.0f, range.y)};
    const Vector2 now = Offset();
    // Applied as a difference, so the content's anchors need not be known. A larger offset moves
    // the content left but up, hence the opposite signs.
    Vector2 move{_horizontal ? now.x - offset.x : 0, _vertical ? offset.y - now.y : 0};
    if (move.x == 0 && move.y == 0) return;
    content->SetAnchoredPosition(content->AnchoredPosition() + move);
}

Vector2 ScrollRect::NormalizedPosition() const {
    const Vector2 range = Range(), offset = Offset();
    return {range.x > 0 ? offset.x / range.x : 0, range.y > 0 ? offset.y / range.y : 0};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    const Vector2 range = Range();
    SetOffset({std::clamp(p.x, 0.0f, 1.0f) * range.x, std::clamp(p.y, 0.0f, 1.0f) * range.y});
}

void ScrollRect::Update() {
    if (_dragging || (_velocity.x == 0 && _velocity.y == 0)) return;
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 before = Offset();
    // SetOffset clamps, so a long frame cannot carry the content past an end.
    SetOffset(before + _velocity * dt);
    const Vector2 after = Offset(), range = Range();
    // Against an end the glide stops on that axis.
    if (after.x <= 0 || after.x >= range.x) _velocity.x = 0;
    if (after.y <= 0 || after.y >= range.y) _velocity.y = 0;
    // Raising to the power of the elapsed time makes the slowdown independent of frame rate: at
    // 0.135, two half-second steps keep about 0.367 each, again 0.135 together.
    _velocity = _velocity * std::pow(std::clamp(_deceleration, 0.0f, 1.0f), dt);
    if (std::fabs(_velocity.x) < kStopSpeed) _velocity.x = 0;
    if (std::fabs(_velocity.y) < kStopSpeed) _velocity.y = 0;
}

void ScrollRect::AfterChildren() {
    // The content may have grown or shrunk: keep it inside.
    SetOffset(Offset());
}

void ScrollRect::OnBeginDrag(const platform::PointerEventData&) {
    _dragging = true;
    _velocity = {};
}

void ScrollRect::OnDrag(const platform::PointerEventData& data) {
    const float k = UnitsPerPixel();
    const Vector2 before = Offset();
    // A pointer moving right lowers the horizontal offset, and one moving up raises the vertical
    // one.
    SetOffset(before + Vector2{-data.delta.x * k, data.delta.y * k});
    const float dt = Time::UnscaledDeltaTime();
    if (dt > 0) {
        // Taken from the offset after clamping, so pulling against an end builds up no speed.
        const Vector2 moved = (Offset() - before) / dt;
        // Several moves in one frame add up; a new frame starts a new estimate.
        const int frame = Time::FrameCount();
        // Moves within a frame share the same elapsed time, so their speeds can be summed: two of
        // 5 units in 0.01 s give 500 + 500 = 1000.
        _velocity = frame == _lastDragFrame ? _velocity + moved : moved;
        _lastDragFrame = frame;
    }
}

// With the last move in frame 100, a release in frame 101 still throws the content, while one in
// frame 102 does not.
void ScrollRect::OnEndDrag(const platform::PointerEventData&) {
    _dragging = false;
    // A finger that rested before letting go throws nothing.
    if (Time::FrameCount() - _lastDragFrame > 1) _velocity = {};
}

}  // namespace engine::ui

// A viewport that the player drags to scroll a larger content element through it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/platform/pointer_handlers.h"
#include "engine/ui/layout_controller.h"

namespace engine::ui {

class RectNode;

// The element with the scroll rect is the viewport (give it a RectMask to clip, and a graphic that
// catches pointers so drags between the items reach it); Content is a child element, normally anchored
// at the viewport's top (or left). Dragging moves the content with the pointer along the enabled axes;
// released, it glides on and slows down (Deceleration: the share of speed kept after one second) on
// real time. The content never leaves the viewport: its top stays at the viewport's top or above and,
// when it is taller than the viewport, its bottom at the bottom or below (the same for left and right).
// A drag that starts on a button inside cancels that button's click.
class ScrollRect : public Component,
                   public ILayoutController,
                   public platform::IBeginDragHandler,
                   public platform::IDragHandler,
                   public platform::IEndDragHandler {
public:
    RectNode* Content() const { return _content.Get(); }
    void SetContent(RectNode* content) { _content = content; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    float Deceleration() const { return _deceleration; }
    void SetDeceleration(float keptPerSecond) { _deceleration = keptPerSecond; }
    // Reference units per second.
    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }

    // 0..1 along each axis: 0 shows the start (left, top), 1 the end (right, bottom). 0 when the content
    // fits the viewport.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);

    void Update() override;
    void AfterChildren() override;
    void OnBeginDrag(const platform::PointerEventData& data) override;
    void OnDrag(const platform::PointerEventData& data) override;
    void OnEndDrag(const platform::PointerEventData& data) override;

private:
    // How far the content can move from its start, in the viewport's units, per axis.
    Vector2 Range() const;
    // The content's offset from its start (0 at the start, Range() at the end), per axis.
    Vector2 Offset() const;
    void SetOffset(Vector2 offset);
    float UnitsPerPixel() const;

    Ref<RectNode> _content;
    bool _horizontal = false, _vertical = true;
    float _deceleration = 0.135f;
    bool _dragging = false;
    Vector2 _velocity;
    int _lastDragFrame = -1;
};

}  // namespace engine::ui

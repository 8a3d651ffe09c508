// Drag input of the game view.
#include "game/play/flow_drag_screen_input.h"

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"

namespace game::play {

// Turns drag events into a direction by measuring each one against a stored reference point. A
// step over the threshold moves that point; a shorter one clears the direction but leaves the
// point, so slow movement adds up. At 160 dpi the threshold is 16 pixels: an event 10 pixels away
// gives zero, the next at 20 pixels from the same point gives a unit vector.
engine::Vector2 FlowDragScreenInput::DirectionOf(engine::Vector2 step, float minSwipeLength) {
    const float length = step.Magnitude();
    // The negated test also rejects a NaN length, and the second one keeps the division off
    // near-zero lengths when the threshold is 0.
    if (!(length > minSwipeLength) || length <= 1e-5f) return {};
    return step / length;
}

bool FlowDragScreenInput::Interactable() const {
    return GetGameObject().ActiveSelf();
}

void FlowDragScreenInput::SetInteractable(bool value) {
    GetGameObject().SetActive(value);
}

void FlowDragScreenInput::Awake() {
    _minSwipeLength = engine::platform::Screen::Dpi() * kMinSwipeInches;
}

void FlowDragScreenInput::Start() {
    _minSwipeLength = engine::platform::Screen::Dpi() * kMinSwipeInches;
}

void FlowDragScreenInput::OnDisable() {
    _direction = {};
}

void FlowDragScreenInput::OnBeginDrag(const engine::platform::PointerEventData& data) {
    _lastSwipePosition = data.position;
    _direction = {};
}

void FlowDragScreenInput::OnDrag(const engine::platform::PointerEventData& data) {
    const engine::Vector2 step = data.position - _lastSwipePosition;
    _direction = DirectionOf(step, _minSwipeLength);
    if (step.Magnitude() > _minSwipeLength) _lastSwipePosition = data.position;
}

void FlowDragScreenInput::OnEndDrag(const engine::platform::PointerEventData&) {
    _direction = {};
}

}  // namespace game::play

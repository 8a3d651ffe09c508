// The swipe recogniser.
#include "game/play/screen_input.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/screen.h"

namespace game::play {

// Turns pointer events into the component's own events and recognises at most one swipe per drag.
// OnBeginDrag records where and when a drag began, OnDrag measures every later position against
// that record, and a recognised swipe is both raised through Swiped and cached as a unit vector
// for Direction(). FixedUpdate drops the cached vector again, so a swipe reads as a short pulse
// and not as a held direction.
std::optional<SwipeDirection> ScreenInput::Recognise(engine::Vector2 delta, float age, float minLength) {
    if (!(age < MAX_SWIPE_DURATION) || !(delta.Magnitude() > minLength)) return std::nullopt;
    if (std::abs(delta.x) > std::abs(delta.y))
        return delta.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    return delta.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

engine::Vector2 ScreenInput::VectorOf(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Up:
            return {0, 1};
        case SwipeDirection::Down:
            return {0, -1};
        case SwipeDirection::Left:
            return {-1, 0};
        case SwipeDirection::Right:
            return {1, 0};
    }
    return {};
}

void ScreenInput::Awake() {
    // The threshold scales with pixel density: at 160 dpi it is 160 * 0.1 = 16 pixels.
    _minSwipeLength = engine::platform::Screen::Dpi() * MIN_SWIPE_LENGTH_COEFF;
}

void ScreenInput::FixedUpdate() {
    // The clearing test comes before the arming one, so the call that first sees a swipe only
    // marks it and the next call clears it. Swapped, the value would vanish in the same step.
    if (shouldResetDirection) {
        _swipeCachedValue = {};
        shouldResetDirection = false;
    }
    if (_swipeCachedValue.x != 0 || _swipeCachedValue.y != 0) shouldResetDirection = true;
}

void ScreenInput::OnPointerClick(const engine::platform::PointerEventData& data) {
    if (_interactable && !_dragging) Clicked(data.position);
}

void ScreenInput::OnPointerDown(const engine::platform::PointerEventData& data) {
    if (_interactable) Presed(data.position);
}

void ScreenInput::OnPointerUp(const engine::platform::PointerEventData& data) {
    if (_interactable) Released(data.position);
}

void ScreenInput::OnBeginDrag(const engine::platform::PointerEventData& data) {
    if (!_interactable) return;
    _dragging = true;
    _startDragPosition = data.position;
    DragStarted(data.position);
    _dragStartTime = static_cast<float>(engine::Time::UnscaledElapsed());
    _wasSwipe = false;
}

void ScreenInput::OnDrag(const engine::platform::PointerEventData& data) {
    if (!_interactable) return;
    // Raised before the swipe test, so drag listeners keep getting positions after the swipe was
    // spent.
    Draging({_startDragPosition, data.position});
    if (_wasSwipe) return;
    const float age = static_cast<float>(engine::Time::UnscaledElapsed()) - _dragStartTime;
    if (auto swipe = Recognise(data.position - _startDragPosition, age, _minSwipeLength)) {
        _swipeCachedValue = VectorOf(*swipe);
        Swiped(*swipe);
        _wasSwipe = true;
    }
}

void ScreenInput::OnEndDrag(const engine::platform::PointerEventData& data) {
    // Cleared even when input is switched off mid-drag; otherwise OnPointerClick would go on
    // swallowing clicks.
    _dragging = false;
    if (_interactable) DragEnded({_startDragPosition, data.position});
}

}  // namespace game::play

// A swipe recogniser over the screen: one swipe in four directions per drag, if the drag is young enough,
// plus the pointer events it raises. Nothing steers the hero with it.
#pragma once

#include <optional>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/platform/pointer_handlers.h"
#include "game/play/i_input.h"
#include "game/play/swipe_direction.h"

namespace game::play {

class ScreenInput final : public engine::Component,
                          public IInput,
                          public engine::platform::IPointerClickHandler,
                          public engine::platform::IPointerDownHandler,
                          public engine::platform::IPointerUpHandler,
                          public engine::platform::IBeginDragHandler,
                          public engine::platform::IDragHandler,
                          public engine::platform::IEndDragHandler {
public:
    static constexpr float MIN_SWIPE_LENGTH_COEFF = 0.1f;
    static constexpr float MAX_SWIPE_DURATION = 0.8f;

    engine::Event<engine::Vector2> Presed;
    engine::Event<engine::Vector2> Released;
    engine::Event<engine::Vector2> Clicked;
    engine::Event<engine::Vector2> DragStarted;
    engine::Event<std::pair<engine::Vector2, engine::Vector2>> Draging;
    engine::Event<std::pair<engine::Vector2, engine::Vector2>> DragEnded;
    engine::Event<SwipeDirection> Swiped;

    engine::Vector2 Direction() override { return _interactable ? _swipeCachedValue : engine::Vector2{}; }
    bool Interactable() const override { return _interactable; }
    void SetInteractable(bool value) override { _interactable = value; }

    // The swipe a drag makes: none when it is too old (age >= MAX_SWIPE_DURATION) or not longer than
    // minLength; a tie of |dx| and |dy| is vertical, and dy <= 0 is down.
    static std::optional<SwipeDirection> Recognise(engine::Vector2 delta, float age, float minLength);
    static engine::Vector2 VectorOf(SwipeDirection direction);

    void Awake() override;
    void FixedUpdate() override;
    void OnPointerClick(const engine::platform::PointerEventData& data) override;
    void OnPointerDown(const engine::platform::PointerEventData& data) override;
    void OnPointerUp(const engine::platform::PointerEventData& data) override;
    void OnBeginDrag(const engine::platform::PointerEventData& data) override;
    void OnDrag(const engine::platform::PointerEventData& data) override;
    void OnEndDrag(const engine::platform::PointerEventData& data) override;

private:
    float _minSwipeLength = 0;
    float _dragStartTime = 0;
    bool _wasSwipe = false;
    bool _dragging = false;
    engine::Vector2 _startDragPosition;
    engine::Vector2 _swipeCachedValue;
    bool _interactable = false;
    bool shouldResetDirection = false;
};

}  // namespace game::play

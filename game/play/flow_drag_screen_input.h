// The game view's drag input: a drag of more than a tenth of an inch since the last accepted point gives a
// unit direction that stays set while the finger rests.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/platform/pointer_handlers.h"
#include "game/play/i_input.h"

namespace game::play {

class FlowDragScreenInput final : public engine::Component,
                                  public IInput,
                                  public engine::platform::IBeginDragHandler,
                                  public engine::platform::IDragHandler,
                                  public engine::platform::IEndDragHandler {
public:
    static constexpr float kMinSwipeInches = 0.1f;

    engine::Vector2 Direction() override { return _direction; }
    // Whether its object is active: an inactive object receives no pointer events.
    bool Interactable() const override;
    void SetInteractable(bool value) override;
    float MinSwipeLength() const { return _minSwipeLength; }

    void Awake() override;
    void Start() override;
    // A switched-off input offers no direction (a resting finger's would otherwise stay).
    void OnDisable() override;
    void OnBeginDrag(const engine::platform::PointerEventData& data) override;
    void OnDrag(const engine::platform::PointerEventData& data) override;
    void OnEndDrag(const engine::platform::PointerEventData& data) override;

    // The direction one drag event gives: the unit step when it is longer than the threshold, else zero.
    static engine::Vector2 DirectionOf(engine::Vector2 step, float minSwipeLength);

private:
    float _minSwipeLength = 0;
    engine::Vector2 _lastSwipePosition;
    engine::Vector2 _direction;
};

}  // namespace game::play

// Touches on the level map as scrolls, taps and touch starts and ends.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/platform/pointer_handlers.h"

namespace game::play {

// Put it on an object with a pointer target (a full-screen PointerArea).
class MainMenuInputPanel final : public engine::Component,
                                 public engine::platform::IPointerDownHandler,
                                 public engine::platform::IPointerUpHandler,
                                 public engine::platform::IDragHandler {
public:
    static constexpr float kMinScroll = 0.01f;

    float Sencetivity() const { return _sencetivity; }
    void SetSencetivity(float value) { _sencetivity = value; }

    // Raises Scrolling when |delta| > 0.01.
    void InvokeScrolling(float delta);

    void Start() override;
    void OnPointerDown(const engine::platform::PointerEventData& data) override;
    void OnPointerUp(const engine::platform::PointerEventData& data) override;
    // The vertical move divided by the screen height in inches, times the sensitivity.
    void OnDrag(const engine::platform::PointerEventData& data) override;

    engine::Event<> TouchStarted;
    engine::Event<> TouchEnded;
    engine::Event<float> Scrolling;
    engine::Event<engine::Vector2> Clicked;

private:
    float _sencetivity = 1;
    float _sizeCoeff = 1;  // the screen height in inches
};

}  // namespace game::play

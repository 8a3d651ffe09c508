// A button that plays its press animation first and clicks when the animation is over; taps during the
// animation are ignored.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "game/screens/animations/i_animation.h"

namespace game::screens {

class AnimatedButton : public engine::ui::Button {
public:
    // Raised when a tap is taken, before the animation plays.
    engine::Event<> onPreClick;

    // The click delay: the animation's duration, or AnimationUIExtension::DefaultDelay without one.
    float Delay() const;
    bool InAction() const { return _inAction; }

    // Ignored while inactive, not interactable or already in action; otherwise raises onPreClick, plays
    // the animation on its object and clicks after the delay of real time (so slow motion never holds a
    // tap back). The click is dropped if the button has become non-interactable meanwhile, and never comes
    // once the button is destroyed.
    void OnPointerClick(const engine::platform::PointerEventData& data) override;

private:
    IAnimation* Animation() const;

    bool _inAction = false;
};

}  // namespace game::screens

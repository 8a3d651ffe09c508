// The press feedback of a button: it shrinks quickly and grows back.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/screens/animations/i_animation.h"

namespace game::screens {

class ButtonScaleAnimation : public engine::Component, public IAnimation {
public:
    struct Settings {
        float duration = 0.25f;
        float timeDistribution = 0.4f;  // the share of the duration spent shrinking
        float targetScale = 0.85f;
        engine::tween::Ease toTargetScale = engine::tween::Ease::Linear;
        engine::tween::Ease toDefaultScale = engine::tween::Ease::InSine;
    };
    const Settings& GetSettings() const { return _settings; }
    void SetSettings(Settings s) { _settings = s; }
    // The button it animates and what it scales. A plain button plays the animation on its clicks; an
    // animated button plays it itself, before its click.
    void SetButton(engine::ui::Button& button, engine::GameObject& scalingTarget);
    // The button on the same object, scaling its own object.
    void Reset();

    float Duration() const override { return _settings.duration; }
    // Shrinks on real time (slow motion does not drag the press), then grows back on game time. A new
    // press stops the one still running.
    void Play() override;

private:
    Settings _settings;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::GameObject> _scalingTarget;
    engine::EventHandlerId _listener = 0;
    engine::tween::Tween _tween;
};

}  // namespace game::screens

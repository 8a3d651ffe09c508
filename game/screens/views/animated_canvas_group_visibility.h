// A canvas-group visibility that fades the view in and out, optionally popping a part of it in and
// shrinking it away as it goes.
#pragma once

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/screens/views/canvas_group_visibility.h"

namespace game::screens {

// A show catches pointers at once (nothing below reacts while the view comes up) and becomes
// interactable when its fade ends; a hide stops the view's buttons at once and lets pointers through
// when its fade ends. A new show or hide stops the fade still running, and that fade's last step never
// comes, so the latest call always decides; a fade stopped by anything else still applies its last step,
// so no hidden view keeps catching pointers.
class AnimatedCanvasGroupVisibility : public CanvasGroupVisibility {
public:
    struct Settings {
        float showScale = 1.1f;
        engine::tween::Ease showEase = engine::tween::Ease::Linear;
        float hideScale = 0;
        engine::tween::Ease hideEase = engine::tween::Ease::Linear;
        float showDuration = 0.55f;
        float hideDuration = 0.3f;
    };
    const Settings& GetSettings() const { return _settings; }
    void SetSettings(Settings settings);
    // What pops in and shrinks away (none: the view only fades).
    engine::GameObject* ScaleTarget() const { return _scaleTarget.Get(); }
    void SetScaleTarget(engine::GameObject* target) { _scaleTarget = target; }

    void Show() override;
    void Hide() override;
    // The running fade (an empty or finished handle when none).
    const engine::tween::Tween& Fade() const { return _fade; }

private:
    void FadeTo(float alpha, float duration, engine::tween::Ease ease, bool show);

    Settings _settings;
    engine::Vector3 _minScale{0, 0, 0};
    engine::Ref<engine::GameObject> _scaleTarget;
    engine::tween::Tween _fade;
    uint64_t _fades = 0;  // the number of the latest fade
};

}  // namespace game::screens

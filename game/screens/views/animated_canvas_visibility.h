// A canvas visibility that pops the view in (a little past full size, then back) and shrinks it away
// before the canvas goes off.
#pragma once

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "game/screens/views/canvas_visibility.h"

namespace game::screens {

class AnimatedCanvasVisibility : public CanvasVisibility {
public:
    struct Settings {
        float showScale = 1.1f;
        engine::tween::Ease showEase = engine::tween::Ease::Linear;
        float hideScale = 0;
        engine::tween::Ease hideEase = engine::tween::Ease::Linear;
        float duration = 0.55f;
    };
    const Settings& GetSettings() const { return _settings; }
    // A show starts from the hidden size, so the settings also set that.
    void SetSettings(Settings settings);
    engine::GameObject* Target() const { return _target.Get(); }
    void SetTarget(engine::GameObject* target) { _target = target; }
    // The canvas on the object, and the object as the target.
    void Reset() override;

    // The canvas goes on at once while the target grows from the hidden size; a shrink still running
    // is stopped, so its canvas switch-off never comes.
    void Show() override;
    // The target shrinks; the canvas goes off when it has, or when anything but a new show stops the
    // shrink. Without a target, at once.
    void Hide() override;

private:
    Settings _settings;
    engine::Vector3 _minScale{0, 0, 0};
    engine::Ref<engine::GameObject> _target;
    uint64_t _calls = 0;  // the number of the latest show or hide
};

}  // namespace game::screens

// A horizontal bar that climbs smoothly to its target on its own real-time ticker and never moves down by
// itself; DisplayProgress sets it at once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/rx/disposable.h"
#include "engine/ui/rect_node.h"

namespace game::screens {

class RectProgressBar : public engine::Component {
public:
    // Every tick counts exactly this much, whatever real time passed.
    static constexpr float kTick = 0.016f;

    struct Def {
        engine::Ref<engine::ui::RectNode> parent;  // the full bar
        engine::Ref<engine::ui::RectNode> mask;    // its width shows the progress
        engine::Ref<engine::ui::RectNode> fill;    // kept at the full width under the mask
        float lerpTime = 0.5f;
    };
    void SetDef(Def def);

    void ResetValues();
    // Clamped to 0..1 (a value that is no number shows 0) and shown at once.
    void DisplayProgress(float progress);
    void SetTargetProgress(float progress);
    float Progress() const { return _progress; }
    float TargetProgress() const { return _targetProgress; }

    // One tick of the climb (the ticker runs it while the bar is enabled).
    void Step();

    void OnEnable() override;
    void OnDisable() override;

private:
    Def _def;
    float _progress = 0.5f;
    float _targetProgress = 0, _lastProgress = 0, _currentProgress = 0, _passedTime = 0;
    engine::rx::DisposablePtr _workProcess;
};

}  // namespace game::screens

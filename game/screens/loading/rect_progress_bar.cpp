// The bar's climb.
#include "game/screens/loading/rect_progress_bar.h"

#include <cmath>

#include "engine/rx/frame_streams.h"

namespace game::screens {

namespace {

float Clamp01OrZero(float v) {
    // A NaN target would differ from itself in Step and restart the climb on every tick, so it
    // becomes 0 here.
    return std::isnan(v) ? 0.0f : engine::Mathf::Clamp01(v);
}

}  // namespace

void RectProgressBar::SetDef(Def def) {
    _def = std::move(def);
    if (!(_def.lerpTime > 0)) _def.lerpTime = kTick;  // a bar that cannot climb in no time jumps in one tick
    DisplayProgress(_progress);
}

void RectProgressBar::ResetValues() {
    _targetProgress = _passedTime = _lastProgress = _currentProgress = 0;
    DisplayProgress(0);
}

void RectProgressBar::DisplayProgress(float progress) {
    // Stored before the parent is checked, so the value survives without nodes and SetDef can draw
    // it later.
    _progress = Clamp01OrZero(progress);
    engine::ui::RectNode* parent = _def.parent.Get();
    if (!parent) return;
    // Read afresh on each call, so a resized bar is right at the next draw: 520 wide at 0.25 gives
    // a mask of 130.
    const float width = parent->Size().x;
    if (engine::ui::RectNode* mask = _def.mask.Get())
        mask->SetSizeWithCurrentAnchors(engine::ui::RectNode::Axis::Horizontal, width * _progress);
    if (engine::ui::RectNode* fill = _def.fill.Get())
        fill->SetSizeWithCurrentAnchors(engine::ui::RectNode::Axis::Horizontal, width);
}

void RectProgressBar::SetTargetProgress(float progress) {
    _targetProgress = Clamp01OrZero(progress);
}

// A new target restarts the climb from the progress on show, with one tick already counted. From 0
// to 1 in 0.5 s the first tick shows 0.032 and the 32nd reaches 1.
void RectProgressBar::Step() {
    if (_lastProgress != _targetProgress) {
        _lastProgress = _targetProgress;
        _currentProgress = _progress;
        _passedTime = kTick;
    } else {
        _passedTime += kTick;
    }
    // A target below the shown progress draws nothing; the bar waits until a higher one comes.
    if (_targetProgress > _progress)
        DisplayProgress(_currentProgress + (_lastProgress - _currentProgress) *
                                               engine::Mathf::Clamp01(_passedTime / _def.lerpTime));
}

void RectProgressBar::OnEnable() {
    // A second ticker left running would double the speed of the climb.
    if (_workProcess) _workProcess->Dispose();
    engine::Ref<RectProgressBar> self(this);
    _workProcess = engine::rx::Interval(kTick, engine::rx::Scheduler::MainThreadIgnoreTimeScale)
                       .Subscribe([self](const int64_t&) {
                           if (RectProgressBar* bar = self.Get()) bar->Step();
                       });
}

void RectProgressBar::OnDisable() {
    if (_workProcess) _workProcess->Dispose();
    _workProcess = nullptr;
}

}  // namespace game::screens

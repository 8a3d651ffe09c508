// The shrink-and-grow press tween.
#include "game/screens/animations/button_scale_animation.h"

#include "engine/tween/tweens.h"
#include "game/screens/animations/animated_button.h"

namespace game::screens {

using engine::tween::Tweens;

// Scales a target down and back up as two chained tweens, with _tween holding the one in progress.
// SetButton first detaches from the previous button, so that rebinding does not leave two
// listeners. It listens only to plain buttons, since an AnimatedButton calls Play itself and would
// otherwise start it twice.
void ButtonScaleAnimation::SetButton(engine::ui::Button& button, engine::GameObject& scalingTarget) {
    if (engine::ui::Button* old = _button.Get(); old && _listener) old->onClick.Remove(_listener);
    _listener = 0;
    _button = &button;
    _scalingTarget = &scalingTarget;
    if (!dynamic_cast<AnimatedButton*>(&button)) {
        engine::Ref<ButtonScaleAnimation> self(this);
        _listener = button.onClick.Add([self] {
            if (self) self->Play();
        });
    }
}

void ButtonScaleAnimation::Reset() {
    if (auto* button = GetComponent<engine::ui::Button>()) SetButton(*button, GetGameObject());
}

void ButtonScaleAnimation::Play() {
    engine::GameObject* target = _scalingTarget.Get();
    if (!target) return;
    _tween.Kill();
    // A copy, so both halves use the same settings even if SetSettings is called in between.
    const Settings s = _settings;
    engine::Ref<ButtonScaleAnimation> self(this);
    // With the defaults the shrink takes 0.25 * 0.4 = 0.1 s and the growth the remaining 0.15 s.
    _tween = Tweens::Scale(target->GetTransform(), s.targetScale, s.duration * s.timeDistribution)
                 .SetEase(s.toTargetScale)
                 .SetUpdate(true)
                 .OnComplete([self, s] {
                     ButtonScaleAnimation* a = self.Get();
                     engine::GameObject* go = a ? a->_scalingTarget.Get() : nullptr;
                     if (!go) return;
                     // Stored in _tween as well, so the next press can stop the growing half too.
                     // The end scale is 1, whatever the target had before.
                     a->_tween = Tweens::Scale(go->GetTransform(), 1, s.duration * (1 - s.timeDistribution))
                                     .SetEase(s.toDefaultScale);
                 });
}

}  // namespace game::screens

// The notify wiggle.
#include "game/screens/look/notify_pulse.h"

#include "engine/tween/tweens.h"

namespace game::screens {

using engine::tween::Tweens;

// Polls the animator for its trigger and, on taking it, restarts a tween sequence that swells and
// rocks the target, then returns it to rest.
void NotifyPulse::Update() {
    engine::anim::Animator* animator = _animator.Get();
    engine::GameObject* target = _target.Get();
    // The trigger is tested last, so it is not consumed while the target is missing.
    if (!animator || !target || !animator->ConsumeTrigger(engine::anim::Animator::StringToHash(kTrigger)))
        return;
    engine::Transform& t = target->GetTransform();
    // Resetting the pose after the kill keeps an interrupted pulse from leaving its tilt or scale
    // in the next one.
    _pulse.Kill();
    t.SetLocalEulerAngles({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    // Six equal steps of 0.1 s: the swell, four swings and the return.
    const float step = kDuration / 6;
    _pulse = Tweens::CreateSequence();
    _pulse.Append(Tweens::Scale(t, 1.22f, step)).Join(Tweens::LocalRotateEuler(t, {0, 0, 14}, step));
    for (float angle : {-14.0f, 10.0f, -10.0f, 5.0f})
        _pulse.Append(Tweens::LocalRotateEuler(t, {0, 0, angle}, step));
    _pulse.Append(Tweens::LocalRotateEuler(t, {0, 0, 0}, step)).Join(Tweens::Scale(t, 1, step));
}

}  // namespace game::screens

// Starting tweens of transforms, shakes and sequences.
#include "engine/tween/tweens.h"

#include "engine/core/transform.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/shake_tween.h"

namespace engine::tween {

Tween Tweens::Start(std::shared_ptr<detail::TweenCore> core) {
    TweenManager::Current().Add(core);
    return Tween(std::move(core));
}

namespace {
// The getters and setters hold the transform by pointer: the tween is bound to it and never calls
// them once its object is freed.
template <class T, class Get, class Set>
Tween TransformTween(Transform& transform, T to, float duration, Get get, Set set) {
    Transform* tr = &transform;
    return Tweens::To<T>([tr, get] { return (tr->*get)(); }, [tr, set](T v) { (tr->*set)(v); }, to, duration)
        .SetTarget(TweenTarget(transform));
}
}  // namespace

Tween Tweens::Move(Transform& t, Vector3 to, float d) {
    return TransformTween(t, to, d, &Transform::Position, &Transform::SetPosition);
}
Tween Tweens::LocalMove(Transform& t, Vector3 to, float d) {
    return TransformTween(t, to, d, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
Tween Tweens::Scale(Transform& t, Vector3 to, float d) {
    return TransformTween(t, to, d, &Transform::LocalScale, &Transform::SetLocalScale);
}
Tween Tweens::Scale(Transform& t, float uniform, float d) { return Scale(t, Vector3{uniform, uniform, uniform}, d); }
Tween Tweens::Rotate(Transform& t, Quaternion to, float d) {
    return TransformTween(t, to, d, &Transform::Rotation, &Transform::SetRotation);
}
Tween Tweens::LocalRotate(Transform& t, Quaternion to, float d) {
    return TransformTween(t, to, d, &Transform::LocalRotation, &Transform::SetLocalRotation);
}
Tween Tweens::RotateEuler(Transform& t, Vector3 to, float d) {
    return TransformTween(t, to, d, &Transform::EulerAngles, &Transform::SetEulerAngles);
}
Tween Tweens::LocalRotateEuler(Transform& t, Vector3 to, float d) {
    return TransformTween(t, to, d, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);
}

namespace {
template <class Get, class Set>
Tween Shake(Transform& transform, const ShakeSettings& settings, Get get, Set set) {
    Transform* tr = &transform;
    auto core = std::make_shared<detail::ShakeTween>([tr, get] { return (tr->*get)(); },
                                                     [tr, set](Vector3 v) { (tr->*set)(v); }, settings);
    core->target = TweenTarget(transform);
    TweenManager::Current().Add(core);
    return Tween(std::move(core));
}
}  // namespace

Tween Tweens::ShakePosition(Transform& t, const ShakeSettings& s) {
    return Shake(t, s, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
Tween Tweens::ShakeRotation(Transform& t, const ShakeSettings& s) {
    return Shake(t, s, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);
}
Tween Tweens::ShakeScale(Transform& t, const ShakeSettings& s) {
    return Shake(t, s, &Transform::LocalScale, &Transform::SetLocalScale);
}

Sequence Tweens::CreateSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenManager::Current().Add(core);
    return Sequence(std::move(core));
}

}  // namespace engine::tween

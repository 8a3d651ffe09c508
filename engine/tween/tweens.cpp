// Starting tweens of transforms, shakes and sequences.
#include "engine/tween/tweens.h"

#include "engine/core/transform.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/shake_tween.h"

namespace engine::tween {

// Each tween here is a shared core, added to the current TweenManager and then wrapped in the
// handle the caller gets. Adding comes before the move, which would leave the local pointer empty.
// Plain transform tweens pass a getter and setter through To, which ends in Start; shakes supply
// three callbacks (capture, offset, restore) and register their own core.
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
    // T is deduced from the end value, so its type also picks the interpolation. The target is
    // bound only after To has registered the core.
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
// All three axes end equal: a scale of (1, 2, 1) sent to 3 finishes at (3, 3, 3), losing its
// proportions.
Tween Tweens::Scale(Transform& t, float uniform, float d) {
    return Scale(t, Vector3{uniform, uniform, uniform}, d);
}
Tween Tweens::Rotate(Transform& t, Quaternion to, float d) {
    return TransformTween(t, to, d, &Transform::Rotation, &Transform::SetRotation);
}
Tween Tweens::LocalRotate(Transform& t, Quaternion to, float d) {
    return TransformTween(t, to, d, &Transform::LocalRotation, &Transform::SetLocalRotation);
}
// Being Vector3, the angles blend per component and take no shortest way: read as 350 and sent to
// 10, halfway is 180, not 0.
Tween Tweens::RotateEuler(Transform& t, Vector3 to, float d) {
    return TransformTween(t, to, d, &Transform::EulerAngles, &Transform::SetEulerAngles);
}
Tween Tweens::LocalRotateEuler(Transform& t, Vector3 to, float d) {
    return TransformTween(t, to, d, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);
}

namespace {
Tween Shake(Transform& transform, const ShakeSettings& settings, detail::ShakeChannel channel) {
    auto core = std::make_shared<detail::ShakeTween>(std::move(channel), settings);
    // Bound before registration, so the manager never holds this core without its target.
    core->target = TweenTarget(transform);
    TweenManager::Current().Add(core);
    return Tween(std::move(core));
}
}  // namespace

Tween Tweens::ShakePosition(Transform& t, const ShakeSettings& s) {
    // Shared by the three callbacks: the first fills it, and the other two would work from a
    // default value if they ran before it.
    auto start = std::make_shared<Vector3>();
    Transform* tr = &t;
    // Copied out so that the stored callback does not refer to the caller's settings.
    bool snap = s.snapping;
    return Shake(t, s,
                 {[tr, start] { *start = tr->LocalPosition(); },
                  [tr, start, snap](Vector3 off) {
                      Vector3 v = *start + off;
                      // The sum is rounded, not the offset: 0.4 + 0.3 lands on 1. The restore
                      // callback still writes back the unrounded 0.4.
                      if (snap) v = {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)};
                      tr->SetLocalPosition(v);
                  },
                  [tr, start] { tr->SetLocalPosition(*start); }});
}

// Every offset is applied to the captured rotation, not the current one, so offsets do not pile up
// from frame to frame.
Tween Tweens::ShakeRotation(Transform& t, const ShakeSettings& s) {
    auto start = std::make_shared<Quaternion>();
    Transform* tr = &t;
    return Shake(t, s,
                 {[tr, start] { *start = tr->LocalRotation(); },
                  [tr, start](Vector3 off) { tr->SetLocalRotation(*start * Quaternion::Euler(off)); },
                  [tr, start] { tr->SetLocalRotation(*start); }});
}

Tween Tweens::ShakeScale(Transform& t, const ShakeSettings& s) {
    auto start = std::make_shared<Vector3>();
    Transform* tr = &t;
    return Shake(t, s,
                 {[tr, start] { *start = tr->LocalScale(); },
                  [tr, start](Vector3 off) { tr->SetLocalScale(*start + off); },
                  [tr, start] { tr->SetLocalScale(*start); }});
}

// Registered while still empty and with no target set; the caller fills it through the returned
// handle.
Sequence Tweens::CreateSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenManager::Current().Add(core);
    return Sequence(std::move(core));
}

}  // namespace engine::tween

// Starting tweens: of any getter/setter pair, of transforms, shakes and sequences; killing them by target.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shake_settings.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"

namespace engine {
class Transform;
}

namespace engine::tween {

// Every tween starts moving on the frame after it is made, on scaled game time with the default ease
// (OutQuad) unless told otherwise; its start value is read when its delay is over. Transform tweens
// are bound to their transform, so they stop silently when its object is destroyed.
class Tweens {
public:
    // T is float, Vector2, Vector3, Color, Quaternion (slerp) or std::string (the new text replaces
    // the old from the left). Bind it with SetTarget when the getter or setter reaches into an object.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
        auto core = std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter),
                                                            std::move(endValue));
        core->duration = duration > 0 ? duration : 0;
        return Start(std::move(core));
    }

    static Tween Move(Transform& transform, Vector3 to, float duration);       // world position
    static Tween LocalMove(Transform& transform, Vector3 to, float duration);  // local position
    static Tween Scale(Transform& transform, Vector3 to, float duration);      // local scale
    static Tween Scale(Transform& transform, float uniform, float duration);
    // Shortest way to the rotation (slerp).
    static Tween Rotate(Transform& transform, Quaternion to, float duration);
    static Tween LocalRotate(Transform& transform, Quaternion to, float duration);
    // Euler angles in degrees, interpolated as numbers, so (0, 0, 360) is one full turn; with endless
    // Restart loops this spins for ever.
    static Tween RotateEuler(Transform& transform, Vector3 toEuler, float duration);
    static Tween LocalRotateEuler(Transform& transform, Vector3 toEuler, float duration);

    // Shakes of the local position, the local rotation (offsets are Euler angles in degrees, applied
    // after the start rotation) and the local scale. The offsets come from the shared generator
    // (engine::Random); the shake ends exactly on the value it started from. Snapping rounds the
    // shaken position to whole units and does nothing for rotation and scale.
    static Tween ShakePosition(Transform& transform, const ShakeSettings& settings);
    static Tween ShakeRotation(Transform& transform, const ShakeSettings& settings);
    static Tween ShakeScale(Transform& transform, const ShakeSettings& settings);

    static Sequence CreateSequence();

    static int Kill(const TweenTarget& target, bool complete = false) {
        return TweenManager::Current().Kill(target, complete);
    }
    static int KillById(int instanceId, bool complete = false) {
        return TweenManager::Current().KillById(instanceId, complete);
    }
    static int KillAll(bool complete = false) { return TweenManager::Current().KillAll(complete); }
    static bool IsTweening(const TweenTarget& target) { return TweenManager::Current().IsTweening(target); }

private:
    static Tween Start(std::shared_ptr<detail::TweenCore> core);
};

}  // namespace engine::tween

// Throws a dynamic 2D body at a target: along a ballistic arc that lands on it, or with a force at an angle.
#pragma once

#include <span>

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/float_min_max.h"

namespace game::foundation {

class ObjectThrower2D final : public engine::Component {
public:
    // Editor data.
    struct Def {
        bool clampMagnitude = false;
        float maxMagnitude = 3;
        float angle = 30;  // degrees above the horizontal, used when autoAngle is off
        // The angle follows the direction to the target, plus the curves: angleCurveY at the direction's
        // y, angleCurveX at its |x| as a share of twice maxMagnitude.
        bool autoAngle = true;
        engine::anim::AnimationCurve angleCurveY;
        engine::anim::AnimationCurve angleCurveX;
        bool useForce = false;
        float force = 1000;
        FloatMinMax torqueforce{-1500, 1500};
    };
    void SetDef(Def def) { _def = std::move(def); }
    const Def& GetDef() const { return _def; }

    engine::physics::Rigidbody* ItemToThrow() const { return _itemToThrow.Get(); }
    void SetItemToThrow(engine::physics::Rigidbody* body) { _itemToThrow = body; }
    // Throws std::invalid_argument("try to set NULL") for null; the new target's position becomes the
    // stored target position.
    void SetTarget(engine::Transform* target);
    engine::Transform* Target() const { return _target.Get(); }
    // The target's position while there is one, else the stored point; setting it moves the target too.
    engine::Vector2 TargetPosition() const;
    void SetTargetPosition(engine::Vector2 position);
    // The force throw goes straight at the target instead of at the angle.
    bool UseDirectionOnly = false;
    // |y| of the world's gravity when the thrower was created.
    float G() const { return g; }

    // Throws std::invalid_argument("Item is NULL!") for null; otherwise that body becomes the item.
    void Throw(engine::physics::Rigidbody* body);
    // With a force when the definition says so, otherwise along the ballistic arc; both add a random spin.
    void Throw();
    void Throw(float force);
    void ThrowBallistic();

    // Degrees above the horizontal, towards the side the direction points to.
    float GetAngle(engine::Vector2 direction) const;
    engine::Vector2 CalculateForceVector(float force, engine::Vector2 start, engine::Vector2 end) const;
    // The launch velocity whose arc under G passes through `end`, at the angle GetAngle picks. Zero when
    // no finite speed does (the angle points straight at the end, or straight up). Clamped to
    // maxMagnitude when the definition says so.
    engine::Vector2 GetVelocity(engine::Vector2 start, engine::Vector2 end, float& angle) const;
    engine::Vector2 GetVelocity(engine::Vector2 start, engine::Vector2 end) const;
    // From the item to the target.
    engine::Vector2 GetVelocity() const;
    // Points of that arc from start to above end.x, evenly spread in time; every point is start when the
    // arc has no horizontal speed.
    void GetTrajectory(engine::Vector2 start, engine::Vector2 end, std::span<engine::Vector2> result) const;
    engine::Vector2 GetThrowForce() const;
    // Whether the fixed angle means anything (an editor display condition).
    bool ShowAngleField() const { return !_def.autoAngle; }

protected:
    void Awake() override;

private:
    engine::physics::Rigidbody& Item() const;
    // (s, 0) turned by s × degrees: s is the side of the throw, so both sides rise.
    static engine::Vector2 Launch(float side, float degrees);

    Def _def;
    engine::Ref<engine::physics::Rigidbody> _itemToThrow;
    engine::Ref<engine::Transform> _target;
    engine::Vector2 _targetPosition{};
    float g = 0;
};

}  // namespace game::foundation

// The common base of spikes: blocking, wall-like, fatal through the colliders of their points.
#pragma once

#include <climits>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/i_damage_source.h"
#include "game/level/i_wall.h"
#include "game/level/spikes/custom_trigger.h"
#include "game/play/i_damageable.h"

namespace game::level {

// Hits within this many degrees of the spikes' up axis count when the angle matters.
inline constexpr float kSpikesAngleLimit = 5.0f;

// ((x + 180) mod 180) < maxDiff: passes angles below maxDiff and exactly 180, nothing from maxDiff to just
// below 180. Axis-aligned slides give exactly 0 or 180, so only those count.
inline bool CheckSpikesAngle(float x, float maxDiff) {
    return std::fmod(x + 180.0f, 180.0f) < maxDiff;
}

// The unsigned angle in degrees between the direction and the axis; 0 when either is (nearly) zero.
inline float SpikesAngle(engine::Vector2 direction, engine::Vector3 up) {
    const engine::Vector3 d{direction.x, direction.y, 0};
    const float denom = std::sqrt(d.SqrMagnitude() * up.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    float cos = engine::Vector3::Dot(d, up) / denom;
    cos = cos < -1.0f ? -1.0f : (cos > 1.0f ? 1.0f : cos);
    return std::acos(cos) * engine::Mathf::Rad2Deg;
}

template <class T>
class BaseSpikesObstacle : public BaseContentBehaviour<T>, public IDamageSource, public IWall {
public:
    bool IsBlock() const override { return true; }
    WallStyle Style() const override { return WallStyle::Default; }
    bool CanStealScore() const override { return false; }
    int Damage() const override { return INT_MAX; }
    void Kill() override {}

    // Without the angle rule: exactly while the points are armed.
    virtual bool CanDamaging(engine::Vector2 direction) const override {
        CustomTrigger* trigger = damageTrigger.Get();
        if (!trigger || !trigger->Enabled()) return false;
        if (!angleEffect) return true;
        return CheckSpikesAngle(SpikesAngle(direction, this->GetTransform().Up()), kSpikesAngleLimit);
    }

    // Template wiring: the relay of the points' colliders; hits are tried from then on.
    void SetDamageTrigger(CustomTrigger& trigger) {
        damageTrigger = &trigger;
        engine::Ref<BaseSpikesObstacle> self(this);
        trigger.IntersectionStart.Add([self](CustomTrigger& t, engine::physics::Collider& c) {
            if (BaseSpikesObstacle* s = self.Get()) s->TryDamageCollider(t, c);
        });
    }
    CustomTrigger* DamageTrigger() const { return damageTrigger.Get(); }
    bool AngleEffect() const { return angleEffect; }
    void SetAngleEffect(bool value) { angleEffect = value; }

protected:
    void TryDamageCollider(CustomTrigger& /*trigger*/, engine::physics::Collider& collider) {
        engine::physics::Rigidbody* body = collider.AttachedRigidbody();
        if (!body) return;
        if (auto* damageable = body->template GetComponent<play::IDamageable>())
            damageable->ApplyDamage(this);
    }
    void SetDamageTriggerEnabled(bool enabled) {
        if (CustomTrigger* t = damageTrigger.Get()) t->SetEnabled(enabled);
    }

    engine::Ref<CustomTrigger> damageTrigger;
    bool angleEffect = false;
};

}  // namespace game::level

// Bullets and their flight.
#include "game/level/shooting/default_shooting.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/level/shooting/base_bullet.h"

namespace game::level {

// Turns one Shoot call into a bullet that is built from the template, aimed at its end point and
// moved there by a linear tween, whose completion kills it. Parent and damage are read when the
// bullet is made, so later changes to them do not reach bullets in flight. The tween's callbacks
// hold Refs and skip a bullet that has already been destroyed.
void BaseBullet::Kill() {
    engine::Object::Destroy(GetGameObject());
}

void DefaultShooting::SetParent(engine::Transform& parent) {
    _parent = engine::Ref<engine::Transform>(parent.GetGameObject().LifeHandle(), &parent);
}

void DefaultShooting::Shoot(engine::Vector3 from, engine::Vector3 to) {
    if (!bulletTemplate.build) return;
    engine::Transform* parent = _parent.Get();
    // Life() tells a parent that has died from one that was never set; in the second case the null
    // parent goes on to the template.
    if (_parent.Life() && !parent) return;  // the level is gone: nothing to shoot into
    engine::GameObject* go = bulletTemplate.build(parent);
    if (!go) return;
    BaseBullet* bullet = go->GetComponent<BaseBullet>();
    if (!bullet) {
        engine::Debug::LogError("Bullet template '" + bulletTemplate.address + "' has no bullet component");
        engine::Object::Destroy(go);
        return;
    }
    engine::Transform& t = go->GetTransform();
    t.SetPosition(from);
    bullet->SetDamage(_damage);
    const engine::Vector3 delta = to - from;
    // Turns the bullet's x axis along the flight: a delta of (0, 3) gives atan2(3, 0), a turn of
    // 90 degrees.
    t.SetRotation(engine::Quaternion::Euler(0, 0, std::atan2(delta.y, delta.x) * engine::Mathf::Rad2Deg));
    // Keeps the speed the same at any distance: 6 units at speed 3 take 2 seconds. A speed of zero
    // or less gives duration 0 and avoids the division.
    const float duration = bulletSpeed > 0 ? delta.Magnitude() / bulletSpeed : 0;
    engine::Ref<engine::GameObject> ref(go);
    engine::Ref<BaseBullet> bulletRef(bullet);
    // Through the body, so a fast bullet still meets the hero it passes in one step.
    engine::tween::Tweens::To<engine::Vector3>(
        [ref] { return ref ? ref->GetTransform().Position() : engine::Vector3{}; },
        [ref](engine::Vector3 p) {
            engine::GameObject* g = ref.Get();
            if (!g) return;
            if (auto* body = g->GetComponent<engine::physics::Rigidbody>())
                body->MovePosition(p);
            else
                g->GetTransform().SetPosition(p);
        },
        to, duration)
        .SetEase(engine::tween::Ease::Linear)
        .SetTarget(engine::tween::TweenTarget(*go))
        .OnComplete([bulletRef] {
            if (BaseBullet* b = bulletRef.Get()) b->Kill();
        });
}

}  // namespace game::level

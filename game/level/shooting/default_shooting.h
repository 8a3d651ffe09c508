// Fires a bullet from a template in a straight line to a point on the game clock; the bullet is destroyed
// there.
#pragma once

#include "engine/assets/object_template.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/level/i_shooting.h"

namespace game::level {

class DefaultShooting final : public IShooting {
public:
    DefaultShooting(float speed, engine::assets::ObjectTemplate bullet)
        : bulletSpeed(speed), bulletTemplate(std::move(bullet)) {}

    int Damage() const override { return _damage; }
    void SetDamage(int damage) override { _damage = damage; }
    void Shoot(engine::Vector3 from, engine::Vector3 to) override;
    // Bullets are made under this transform (the level), so they never outlive it. Without one, at the
    // scene root.
    void SetParent(engine::Transform& parent);
    float BulletSpeed() const { return bulletSpeed; }

private:
    float bulletSpeed;
    engine::assets::ObjectTemplate bulletTemplate;
    int _damage = 0;
    engine::Ref<engine::Transform> _parent;
};

}  // namespace game::level

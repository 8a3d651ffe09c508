// A bullet: hurts the hero it passes through by its damage and flies on; never eaten.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/level/i_damage_source.h"

namespace game::level {

class BaseBullet : public engine::Component, public IDamageSource {
public:
    std::string Name() const override { return "projectile"; }
    bool CanStealScore() const override { return false; }
    int Damage() const override { return _damage; }
    void SetDamage(int damage) { _damage = damage; }
    bool CanDamaging(engine::Vector2 /*direction*/) const override { return true; }
    void Kill() override;

private:
    int _damage = 0;
};

class BulletBehaviour final : public BaseBullet {};

}  // namespace game::level

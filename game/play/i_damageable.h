// What content may damage: the hero's score.
#pragma once

#include "engine/core/object.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "game/level/death_data.h"
#include "game/level/i_damage_source.h"

namespace game::play {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual const engine::rx::IReadOnlyReactiveProperty<int>& Scores() const = 0;
    virtual bool IsDead() const = 0;
    virtual bool CanLoseScore() const = 0;
    virtual void Init(int startScores, engine::Object* owner) = 0;
    virtual void ApplyDamage(level::IDamageSource& source) = 0;
    // One notification when the owner dies.
    virtual engine::rx::Observable<level::DeathData> Death() const = 0;
};

}  // namespace game::play

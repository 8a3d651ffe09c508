// What can be hurt: the hero's score, its death and the damage rule's entry point.
#pragma once

#include "engine/core/object.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "game/level/death_data.h"

namespace game::level {
class IDamageSource;
}

namespace game::play {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual const engine::rx::IReadOnlyReactiveProperty<int>& Scores() const = 0;
    virtual bool IsDead() const = 0;
    virtual bool CanLoseScore() const = 0;
    virtual void Init(int startScores, engine::Ref<engine::Object> owner) = 0;
    virtual void ApplyDamage(level::IDamageSource* source) = 0;
    // One value when the owner dies.
    virtual engine::rx::Observable<level::DeathData> DeathAsObservable() const = 0;
    // The score values: the current one on subscribe, then each change.
    virtual engine::rx::Observable<int> ScoresAsObservable() const = 0;
};

}  // namespace game::play

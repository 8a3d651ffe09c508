// What content damages: the hero's score, reached through the hero's body.
#pragma once

#include "engine/core/object.h"

namespace game::level {
class IDamageSource;
}

namespace game::play {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual int Scores() const = 0;
    virtual bool IsDead() const = 0;
    virtual bool CanLoseScore() const = 0;
    virtual void Init(int startScores, engine::Object* owner) = 0;
    virtual void ApplyDamage(level::IDamageSource& source) = 0;
};

}  // namespace game::play

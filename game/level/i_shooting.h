// Something that fires a bullet from one point to another.
#pragma once

#include "engine/core/math.h"

namespace game::level {

class IShooting {
public:
    virtual ~IShooting() = default;
    virtual int Damage() const = 0;
    virtual void SetDamage(int damage) = 0;
    virtual void Shoot(engine::Vector3 from, engine::Vector3 to) = 0;
};

}  // namespace game::level

// Content that can hurt the hero on contact (spikes, enemies, bullets).
#pragma once

#include <string>

#include "engine/core/math.h"

namespace game::level {

class IDamageSource {
public:
    virtual ~IDamageSource() = default;
    // A fixed lower-case identifier of the kind of source, reported as the cause of death.
    virtual std::string Name() const = 0;
    // True for sources the hero can eat when its score is at least Damage().
    virtual bool CanStealScore() const = 0;
    // Points at stake; fatal sources give the largest int.
    virtual int Damage() const = 0;
    virtual bool CanDamaging(engine::Vector2 direction) const = 0;
    // The source is eaten.
    virtual void Kill() = 0;
};

}  // namespace game::level

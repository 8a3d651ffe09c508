// Broker message: a moving hero heads at an enemy that would kill it.
#pragma once

#include "game/level/damage_event_fields.h"

namespace game::level {

struct GonnaDieData : DamageEventFields {
    using DamageEventFields::DamageEventFields;
};

}  // namespace game::level

// Broker message: the hero's score fell to zero.
#pragma once

#include "game/level/damage_event_fields.h"

namespace game::level {

struct DeathData : DamageEventFields {
    using DamageEventFields::DamageEventFields;
};

}  // namespace game::level

// Spikes that thrust out on a timer or when the hero comes near.
#pragma once

#include "game/level/base_spikes_obstacle.h"
#include "game/level/dynamic_spikes_data.h"

namespace game::level {

class DynamicSpikes : public BaseSpikesObstacle<DynamicSpikesData> {};

}  // namespace game::level

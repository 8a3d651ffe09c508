// Half spikes: they block only while frozen.
#pragma once

#include "game/level/spikes_obstacle.h"

namespace game::level {

class HalfSpikesObstacle : public SpikesObstacle {
public:
    bool IsBlock() const override { return _isFreezing; }
};

}  // namespace game::level

// Static spikes, and the half variant that blocks only while frozen.
#pragma once

#include "game/level/base_spikes_obstacle.h"
#include "game/level/empty_content_data.h"

namespace game::level {

class SpikesObstacle : public BaseSpikesObstacle<EmptyContentData> {
protected:
    bool _isFreezing = false;
};

}  // namespace game::level

// A star, berry or sphere the hero picks up by touching it.
#pragma once

#include "game/level/base_content_behaviour.h"
#include "game/level/level_collectable_data.h"

namespace game::level {

class LevelCollectableObject : public BaseContentBehaviour<LevelCollectableData> {};

}  // namespace game::level

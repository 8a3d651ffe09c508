// A block shuttling along its row or column; its factories block the cells it stands in or near.
#pragma once

#include "game/level/base_content_behaviour.h"
#include "game/level/moving_block_data.h"

namespace game::level {

class MovingBlock : public BaseContentBehaviour<MovingBlockData> {};

}  // namespace game::level

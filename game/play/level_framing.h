// What the game camera keeps in view of a level: the cells its content fills.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace game::level {
class GridBehaviour;
}

namespace game::play {

class LevelFraming {
public:
    // The world rectangle of every cell holding content (the outer walls included); none for an empty grid.
    static std::optional<engine::Rect> Bounds(const level::GridBehaviour& grid);
};

}  // namespace game::play

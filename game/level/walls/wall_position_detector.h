// Probes the four sides of a wall for neighbouring walls.
#pragma once

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "game/level/walls/wall_environment_position.h"

namespace game::level {

class WallPositionDetector {
public:
    static constexpr float RAY_LENGTH = 1;
    static engine::LayerMask Mask;

    // Up, down, left, right: a side is closed when a ray of RAY_LENGTH (triggers included) hits a body
    // carrying a wall; a crushed secret wall no longer counts.
    WallEnvironmentPosition GetPosition(engine::Vector3 origin);
    engine::Vector3 Origin() const { return _origin; }

private:
    engine::Vector3 _origin{};
};

}  // namespace game::level

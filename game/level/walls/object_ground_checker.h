// Turns an object towards the nearest wall it can stand on.
#pragma once

#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace game::level {

class ObjectGroundChecker {
public:
    static constexpr engine::LayerMask Mask{1u};  // the default layer only
    static constexpr float RAY_LENGTH = 1;

    // Degrees about z: a wall below 0, right 90, left -90, above 180, tried in that order; none 0.
    static float GetRotationToGround(engine::Vector3 position);
};

}  // namespace game::level

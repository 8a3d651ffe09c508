// Turning content to stand on the nearest wall (down, right, left, up), once physics has seen the level.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game::level {

// Degrees about z: 0 for a wall below, 90 right, -90 left, 180 above; 0 when no wall is within one unit.
// Walls are bodies with an IWall component on the default layer; triggers are ignored.
float GetRotationToGround(engine::Vector3 position);
// After the next physics step and frame, once (and never after the owner is gone), turns the owner's
// object to GetRotationToGround of its position.
void StandOnGroundAfterNextStep(engine::Component& owner);

}  // namespace game::level

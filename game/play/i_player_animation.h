// What the hero's view is told about its moves.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/tasks/cancellation_token.h"

namespace game::play {

// Passes the hero's moves to its view as a forced position, as one direction with its duration, or
// as a path given by a list of directions and a list of durations.
class IPlayerAnimation {
public:
    virtual ~IPlayerAnimation() = default;
    virtual void OnForceSetPosition(engine::Vector3 position) = 0;
    virtual void Move(engine::Vector2 direction, float moveTime, engine::tasks::CancellationToken token) = 0;
    virtual void Move(const std::vector<engine::Vector2>& directions, const std::vector<float>& moveTimes,
                      engine::tasks::CancellationToken token) = 0;
};

}  // namespace game::play

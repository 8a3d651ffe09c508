// Half spikes: the slide passes through them and they strike on the way; they block only while frozen.
#pragma once

#include "engine/core/object.h"
#include "game/level/cell_behaviour.h"
#include "game/level/spikes/spikes_obstacle.h"

namespace game::level {

class HalfSpikesObstacle : public SpikesObstacle {
public:
    bool IsBlock() const override { return _isFreezing; }
    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) override;
    // The line along the spikes' up axis on which a passing hero is struck.
    void OnDrawGizmos() override;

protected:
    bool ArmedAtRest() const override { return true; }

private:
    engine::Ref<CellBehaviour> _cell;
};

}  // namespace game::level

// The hero, as cell content created by the start cell's factory.
#pragma once

#include "engine/core/object.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/cell_behaviour.h"
#include "game/level/player_content_data.h"
#include "game/play/i_damageable.h"

namespace game::play {

class PlayerBehaviour : public level::BaseContentBehaviour<level::PlayerContentData> {
public:
    // The cell the hero stands on, or the target of the running slide.
    level::CellBehaviour* CurrentCell() const { return _currentCell.Get(); }
    void SetCurrentCell(level::CellBehaviour* cell) { _currentCell = cell; }
    // The hero's score as content damages it (on the hero's object or below), or null.
    IDamageable* Damageable() const { return GetComponentInChildren<IDamageable>(); }

private:
    engine::Ref<level::CellBehaviour> _currentCell;
};

}  // namespace game::play

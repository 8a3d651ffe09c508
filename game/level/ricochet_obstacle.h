// A blocking tile that turns an arriving slide into a new direction.
#pragma once

#include "engine/core/object.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/empty_content_data.h"
#include "game/level/i_changeable_direction.h"

namespace game::level {

class RicochetObstacle : public BaseContentBehaviour<EmptyContentData>, public IChangeableDirection {
public:
    bool IsBlock() const override { return true; }
    CellBehaviour* Cell() const override { return _cell.Get(); }
    engine::Vector3 ChangeDirection(engine::Vector3 moveDirection) override { return moveDirection; }

protected:
    engine::Ref<CellBehaviour> _cell;
};

}  // namespace game::level

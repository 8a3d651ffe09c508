// Content that turns an arriving slide into a new direction (ricochets).
#pragma once

#include "engine/core/math.h"

namespace game::level {

class CellBehaviour;

class IChangeableDirection {
public:
    virtual ~IChangeableDirection() = default;
    virtual CellBehaviour* Cell() const = 0;
    virtual engine::Vector3 ChangeDirection(engine::Vector3 moveDirection) = 0;
};

}  // namespace game::level

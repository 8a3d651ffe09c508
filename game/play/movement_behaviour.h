// The hero's movement controller, as content sees it: portals place the hero and continue its slide,
// moving blocks lock it to themselves.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"

namespace engine {
class Transform;
}
namespace game::level {
class CellBehaviour;
}

namespace game::play {

class MovementBehaviour : public engine::Component {
public:
    virtual bool IsMoving() const = 0;
    virtual engine::Vector3 Position() const = 0;
    virtual engine::Vector2 CurrentMoveDirection() const = 0;
    // Starts a slide in the direction (nothing while moving or dead).
    virtual void Move(engine::Vector2 dir) = 0;
    // Cancels the running move and puts the hero on the cell at once.
    virtual void SetPosition(level::CellBehaviour& cell) = 0;
    // Every frame moves the hero to transform's position + offset until the handle is disposed.
    virtual engine::rx::DisposablePtr Lock(engine::Transform& transform, engine::Vector3 offset) = 0;
};

}  // namespace game::play

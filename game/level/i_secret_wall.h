// A wall the hero can crush to reveal the secret part of a level.
#pragma once

#include "engine/core/event.h"
#include "game/level/i_wall.h"
#include "game/level/secret_wall_destroyed.h"

namespace game::level {

class ISecretWall : public IWall {
public:
    virtual bool IsMarkShown() const = 0;
    virtual bool IsDestroyed() const = 0;
    engine::Event<SecretWallDestroyed> Destroyed;
};

}  // namespace game::level

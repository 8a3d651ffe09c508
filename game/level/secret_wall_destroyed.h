// Broker message: the hero crushed a secret wall.
#pragma once

#include "engine/core/object.h"

namespace game::play {
class PlayerBehaviour;
}

namespace game::level {

class SecretWall;

struct SecretWallDestroyed {
    SecretWallDestroyed() = default;
    SecretWallDestroyed(engine::Ref<SecretWall> wall, engine::Ref<play::PlayerBehaviour> player)
        : Wall(std::move(wall)), Player(std::move(player)) {}
    engine::Ref<SecretWall> Wall;
    engine::Ref<play::PlayerBehaviour> Player;
};

}  // namespace game::level

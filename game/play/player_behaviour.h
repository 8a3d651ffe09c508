// The hero, as cell content created by the start cell's factory.
#pragma once

#include "engine/core/game_object.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/player_content_data.h"
#include "game/play/i_damageable.h"
#include "game/play/movement_behaviour.h"

namespace game::play {

class PlayerBehaviour : public level::BaseContentBehaviour<level::PlayerContentData> {
public:
    // The hero's score; null until the hero has one.
    virtual IDamageable* Damageable() const { return nullptr; }
    virtual MovementBehaviour* Movement() const { return GetGameObject().GetComponent<MovementBehaviour>(); }
};

}  // namespace game::play

// The hero, as cell content created by the start cell's factory.
#pragma once

#include "game/level/base_content_behaviour.h"
#include "game/level/player_content_data.h"

namespace game::play {

class PlayerBehaviour : public level::BaseContentBehaviour<level::PlayerContentData> {};

}  // namespace game::play

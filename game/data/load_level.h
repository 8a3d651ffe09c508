// Broker message asking the level loader to load a level.
#pragma once

#include <memory>

#include "game/data/level.h"

namespace game::data {

struct LoadLevel {
    explicit LoadLevel(std::shared_ptr<data::Level> level) : Level(std::move(level)) {}
    std::shared_ptr<data::Level> Level;
};

}  // namespace game::data

// The loaded level catalogue, held by the database facade.
#pragma once

#include <memory>
#include <vector>

#include "game/data/level.h"

namespace game::data {

class Content {
public:
    // Empty until the database has loaded the catalogue.
    const std::vector<std::shared_ptr<Level>>& Levels() const { return _levels; }
    void SetLevels(std::vector<std::shared_ptr<Level>> levels) { _levels = std::move(levels); }

private:
    std::vector<std::shared_ptr<Level>> _levels;
};

}  // namespace game::data

// Where the database gets the level catalogue from.
#pragma once

#include <memory>
#include <vector>

#include "engine/tasks/task.h"
#include "game/data/level.h"

namespace game::data {

class IDataContentService {
public:
    virtual ~IDataContentService() = default;
    // The campaign's levels; the task fails with a std::runtime_error naming the asset when the catalogue
    // cannot be loaded.
    virtual engine::tasks::Task<std::vector<std::shared_ptr<Level>>> Levels() = 0;
};

}  // namespace game::data

// Writes a finished level into the saved player record: its result and stars, the progress through the
// campaign, the level's haul (kept on a win, lost on a loss), the main menu's note of a first win, and a
// save.
#pragma once

#include <memory>

#include "engine/tasks/task.h"
#include "game/foundation/disposable_base.h"
#include "game/level/level_completed_data.h"

namespace game::meta {
class ResourcesConfig;
class ResourcesController;
}  // namespace game::meta

namespace game::play {

class LevelCompetionHandler final : public foundation::DisposableBase {
public:
    // Listens for level ends on the current engine's message broker until disposed. Both are needed
    // (std::invalid_argument).
    LevelCompetionHandler(std::shared_ptr<meta::ResourcesController> resources,
                          std::shared_ptr<meta::ResourcesConfig> resourcesConfig);

    // The record and the balance change at once; the task ends when the save has been written.
    engine::tasks::Task<void> OnLevelCompleted(level::LevelCompletedData data);

private:
    std::shared_ptr<meta::ResourcesController> _resourcesController;
    std::shared_ptr<meta::ResourcesConfig> _resourcesConfig;
};

}  // namespace game::play

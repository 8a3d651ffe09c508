// Broker message: the level ended, won or lost.
#pragma once

#include <memory>

#include "engine/core/object.h"

namespace game::data {
// Carries the outcome of a level to its receivers: the level, whether it was won, the player, and
// shared handles to progress and resources. The outcome is stored in the message, while the counts
// are fetched from the progress on demand. The shared pointers keep the objects they point to
// alive as long as the message lives.
class Level;
}
namespace game::play {
class PlayerBehaviour;
class LevelProgress;
}  // namespace game::play
namespace game::meta {
class ResourcesConfig;
class ResourcesController;
}  // namespace game::meta

namespace game::level {

class LevelCompletedData {
public:
    LevelCompletedData() = default;
    // Handles come by value and are moved on, so passing a temporary adds no reference count.
    LevelCompletedData(std::shared_ptr<data::Level> level, bool success,
                       engine::Ref<play::PlayerBehaviour> player,
                       std::shared_ptr<play::LevelProgress> progress,
                       std::shared_ptr<meta::ResourcesController> resources,
                       std::shared_ptr<meta::ResourcesConfig> resourcesConfig)
        : Level(std::move(level)),
          Success(success),
          Player(std::move(player)),
          _progress(std::move(progress)),
          _resources(std::move(resources)),
          _resourcesConfig(std::move(resourcesConfig)) {}

    std::shared_ptr<data::Level> Level;
    bool Success = false;
    engine::Ref<play::PlayerBehaviour> Player;

    // Read live from the level progress (0 without one): the stars, the keys and the collected share.
    int StartCount() const;
    int KeysCount() const;
    float CollectablesProgress() const;

    // This getter and the two below may return null, after default construction for one; the
    // caller must check.
    const std::shared_ptr<play::LevelProgress>& Progress() const { return _progress; }
    const std::shared_ptr<meta::ResourcesController>& Resources() const { return _resources; }
    const std::shared_ptr<meta::ResourcesConfig>& ResourcesConfig() const { return _resourcesConfig; }

private:
    std::shared_ptr<play::LevelProgress> _progress;
    std::shared_ptr<meta::ResourcesController> _resources;
    std::shared_ptr<meta::ResourcesConfig> _resourcesConfig;
};

}  // namespace game::level

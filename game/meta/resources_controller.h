// A scene's resource balances: what the hero picked up in this level, and the player's saved balance.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/foundation/disposable_base.h"
#include "game/meta/resources_config.h"
#include "game/meta/resources_storage.h"

namespace game::level {
struct ResourceCollectedEvent;
}

namespace game::meta {

class ResourcesController final : public foundation::DisposableBase {
public:
    // Tells the booster ids apart (exact match): their counts share the saved map with coins and keys, but
    // the boosters' own controller keeps them.
    using BoosterIdTest = std::function<bool(const std::string&)>;

    // Builds the global balance from the saved user record of Db::Instance() and listens for pickups on the
    // current engine's message broker. Without a loaded record the balance starts empty (logged).
    ResourcesController(std::shared_ptr<ResourcesConfig> config, BoosterIdTest isBoosterId);

    ResourcesStorage& LevelStorage() { return _levelStorage; }
    ResourcesStorage& GlobalStorage() { return *_globalStorage; }
    const std::shared_ptr<ResourcesConfig>& Config() const { return _config; }

    int GetTotalCount(const ResourceTemplate& resource) const;
    // Takes from the level's haul first and the rest from the global balance; a gain goes to the level
    // when it holds the kind, else to the global balance. A spend that both together cannot cover throws
    // std::logic_error "Not enough resources" and changes neither.
    void ChangeTotal(const ResourceTemplate& resource, const foundation::ValueChange& delta,
                     ResourcesStorage::ChangeSource source);
    void ClearLevelStorage() { _levelStorage.Clear(); }
    // The level's haul joins the global balance; the level storage is then empty.
    void FlushLevelStorageToGlobal();
    // Writes the global balance into the saved record and starts a save.
    void Save();

private:
    void OnCollected(const level::ResourceCollectedEvent& event);

    ResourcesStorage _levelStorage;
    std::unique_ptr<ResourcesStorage> _globalStorage;
    std::shared_ptr<ResourcesConfig> _config;
};

}  // namespace game::meta

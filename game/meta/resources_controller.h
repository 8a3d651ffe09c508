// A scene's resource balances: what the hero picked up in this level, and the player's saved balance.
#pragma once

#include <memory>
#include <string>

#include "game/data/user.h"
#include "game/foundation/disposable_base.h"
#include "game/meta/resources_config.h"
#include "game/meta/resources_storage.h"

namespace game::level {
struct ResourceCollectedEvent;
}

namespace game::meta {

// The global balance is one with the saved record: every change of it reaches User.Resources at once as
// the saved value plus the change, and every change another writer makes there (the shop's wallet) comes
// back into it. So nothing is lost to a stale copy, and a save needs no copying.
class ResourcesController final : public foundation::DisposableBase {
public:
    // Builds the global balance from the saved user record of Db::Instance() (without the booster counts,
    // which the boosters' controller keeps) and listens for pickups on the current engine's message
    // broker. Without a loaded record the balance starts empty and is not written anywhere (logged).
    explicit ResourcesController(std::shared_ptr<ResourcesConfig> config);
    ~ResourcesController() override;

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
    // Starts a save of the database (the balance is in the saved record already).
    void Save();

private:
    void OnCollected(const level::ResourceCollectedEvent& event);
    void WriteThrough(const ResourcesStorage::ResourceChange& change);
    void Follow(const std::string& id, int saved);

    ResourcesStorage _levelStorage;
    std::unique_ptr<ResourcesStorage> _globalStorage;
    std::shared_ptr<ResourcesConfig> _config;
    std::shared_ptr<data::User> _user;
    // Set while one direction of the link writes, so the other does not echo it back.
    bool _writing = false;
};

}  // namespace game::meta

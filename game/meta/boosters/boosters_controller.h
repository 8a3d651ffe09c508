// The game scene's registry of boosters: their counts (resources under the booster names, saved with the
// player's resources), unlock levels and lock states, and the use of one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/data/level.h"
#include "game/data/user.h"
#include "game/foundation/value_change.h"
#include "game/meta/boosters/booster.h"
#include "game/meta/boosters/booster_storage_info.h"
#include "game/meta/boosters/booster_use_result.h"
#include "game/meta/resource_pack.h"
#include "game/meta/resources_storage.h"

namespace game::level {
class LevelBehaviour;
}

namespace game::meta {

class BoostersController {
public:
    struct BoosterCountChangeData {
        std::shared_ptr<IReadOnlyBooster> Booster;
        int CurrentCount = 0;  // after the change
        foundation::ValueChange Delta;
    };

    // One pack per saved booster count (see SavedCounts). Throws std::invalid_argument for a kind given
    // twice or a negative count.
    explicit BoostersController(const std::vector<ResourcePack>& initialData);
    BoostersController(const BoostersController&) = delete;
    BoostersController& operator=(const BoostersController&) = delete;
    ~BoostersController();

    // The saved booster counts of the user record, in saved order: what the scene hands the constructor.
    static std::vector<ResourcePack> SavedCounts(data::User& user);
    // Registers the boosters in order; every one must be a Booster, and an id may come once (both
    // std::invalid_argument).
    void Construct(const std::vector<std::shared_ptr<IBooster>>& boosters);

    std::vector<BoosterStorageInfo> Content() const;
    // Every load of a level: a booster is locked while none is owned and the level is below its unlock
    // level; then each recomputes its availability.
    void OnLevelLoaded(const data::Level& level, level::LevelBehaviour& levelController);
    // The booster unlocked by the current level that the player has not been shown yet, or null.
    std::shared_ptr<IReadOnlyBooster> HasNewBooster() const;
    // One-based level number; std::out_of_range for a name that is no booster.
    static int GetUnlokcLevel(const std::string& boosterID);
    // The count, 0 when none was ever stored. The per-name operations below throw std::out_of_range for a
    // booster that is not registered.
    int GetCount(const std::string& boosterID) const;
    // value above 0 (std::out_of_range "value" otherwise): unlocks a locked booster and adds.
    void AddBooster(const std::string& boosterID, int value);
    // value above 0; removing more than the count throws "Wron count after change!" and changes nothing.
    void RemoveBooster(const std::string& boosterID, int value);
    // A signed change; a gain unlocks a locked booster.
    void ChangeBoosterCount(const std::string& boosterID, const foundation::ValueChange& delta);
    // Spends one and starts its effect. Refused (BlockedByOther) while it is unavailable or running, and
    // when it could do nothing now (nothing is spent then); Absent when none is left.
    BoosterUseResult UseBooster(const std::string& boosterID);
    // Ends the running effects at once (the level is over); their ids are free for the next use.
    void Dispose();
    bool IsInUse(const std::string& boosterID) const { return _boostersInUse.count(boosterID) != 0; }

    // Exact match with a booster name.
    static bool IsBoosterID(const std::string& resourceID);

    engine::Event<const std::shared_ptr<IReadOnlyBooster>&> BoosterUsed;
    engine::Event<const BoosterCountChangeData&> BoosterCountChanged;

private:
    const std::shared_ptr<Booster>& Get(const std::string& boosterID) const;
    const ResourceTemplate& KindOf(const std::string& boosterID);
    void Apply(const std::shared_ptr<Booster>& booster, const foundation::ValueChange& delta);
    void FireBoosterCountChanged(const std::shared_ptr<Booster>& booster,
                                 const foundation::ValueChange& delta);
    void RunUse(std::shared_ptr<Booster> booster, uint64_t token);

    static const std::map<std::string, int>& Locks();

    ResourcesStorage _storage;
    std::vector<std::shared_ptr<Booster>> _boosters;  // registration order
    std::map<std::string, ResourceTemplate> _idsMap;
    // The use each running booster belongs to; a use that ends after a newer one started leaves it alone.
    std::map<std::string, uint64_t> _boostersInUse;
    uint64_t _uses = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game::meta

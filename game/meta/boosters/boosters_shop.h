// How the player gets boosters in the game scene: bought for a resource, won with a rewarded ad, or given
// free when one unlocks.
#pragma once

#include <memory>

#include "engine/tasks/task.h"
#include "game/meta/boosters/boosters_controller.h"
#include "game/meta/boosters/boosters_pricing.h"
#include "game/meta/resources_controller.h"
#include "game/services/ads_detailed_result.h"
#include "game/services/ads_placement_object.h"

namespace game::meta {

class BoostersShop {
public:
    // All three are needed (std::invalid_argument otherwise).
    BoostersShop(std::shared_ptr<BoostersPricing> prices, std::shared_ptr<BoostersController> controller,
                 std::shared_ptr<ResourcesController> resources);

    // Pays the price from the global balance (what was picked up in this level does not pay) and adds one
    // booster. False, changing nothing, when the balance cannot cover it or the booster has no price.
    bool TryBuy(const IReadOnlyBooster& booster);
    // Shows a rewarded ad for the "Booster" placement; one booster when it was watched (also when the scene
    // ended meanwhile: the count is saved).
    engine::tasks::Task<services::AdsDetailedResult> TryAddForAds(std::shared_ptr<IReadOnlyBooster> booster);
    // One booster, and it counts as shown to the player as unlocked.
    void AddFreeForUnlock(const IReadOnlyBooster& booster);
    void RegisterAsUnlocked(const IReadOnlyBooster& booster);

    services::AdsPlacementObject& Ads() { return *_ads; }

private:
    std::shared_ptr<BoostersPricing> _prices;
    std::shared_ptr<BoostersController> _controller;
    std::shared_ptr<ResourcesController> _resources;
    // Shared with a show in flight, which may outlast the scene.
    std::shared_ptr<services::AdsPlacementObject> _ads =
        std::make_shared<services::AdsPlacementObject>(services::AdsPlacement::Booster);
};

}  // namespace game::meta

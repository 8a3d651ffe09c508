// Whether a dead hero comes back: one free revive per level, then up to two offered ones, paid with the
// revive price or a rewarded ad through the registered request handler.
#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/rx/reactive_property.h"
#include "engine/tasks/task.h"
#include "game/level/revive_data.h"
#include "game/play/i_revive_request_handler.h"
#include "game/services/ads_detailed_result.h"
#include "game/services/ads_placement_object.h"

namespace game::meta {
class ResourcesController;
}

namespace game::play {

class ReviveConfig;

class ReviveController {
public:
    static constexpr int MAX_FREE_REVIVES = 1;
    static constexpr int MAX_REVIVES = 2;

    // Both are needed (std::invalid_argument).
    ReviveController(std::shared_ptr<ReviveConfig> config,
                     std::shared_ptr<meta::ResourcesController> resources);

    // The last one assigned asks; it is held weakly (a screen that goes can no longer be asked).
    void Assign(engine::Ref<IReviveRequestHandler> requestHandler);
    const engine::Ref<IReviveRequestHandler>& RequestHandler() const { return _requestHandler; }
    // Every level load: one free revive and two offered ones.
    void Reset();
    // A free revive at once; else an offer (counted before the answer, so a refused one is spent too)
    // through the handler; false when none is left or nobody can be asked.
    engine::tasks::Task<bool> TryRevive();
    level::ReviveData GetData() const;
    bool CanUserPayForRevive() const;
    bool CanUserWatchAdsForRevive() const;
    // Takes the price from the player's balance (the level's pickups do not pay); false, changing nothing,
    // when the balance cannot cover it.
    bool TryPurchase();
    engine::tasks::Task<services::AdsDetailedResult> TryWatchAds();
    // No free revive left and one offered revive left: the screen shows a booster hint.
    bool NeedToShowBoosterTooltip() const;
    bool TryUseFreeRevive();
    bool TryUseRevive();

    services::AdsPlacementObject& AdsPlacement() { return *_ads; }
    const std::shared_ptr<ReviveConfig>& Config() const { return _config; }
    int FreeRevivesLeft() const { return _freeReviveCount; }
    int RevivesLeft() const { return _reviveCount; }
    // True while an offer waits for the player's answer.
    const engine::rx::IReadOnlyReactiveProperty<bool>& IsOfferOpen() const { return *_isOfferOpen; }

private:
    std::shared_ptr<ReviveConfig> _config;
    std::shared_ptr<meta::ResourcesController> _resources;
    // Shared with an ad in flight, which may outlast the scene.
    std::shared_ptr<services::AdsPlacementObject> _ads =
        std::make_shared<services::AdsPlacementObject>(services::AdsPlacement::Revive);
    int _freeReviveCount = MAX_FREE_REVIVES;
    int _reviveCount = MAX_REVIVES;
    engine::Ref<IReviveRequestHandler> _requestHandler;
    // Shared with an offer in flight, whose answer may come after this controller went.
    std::shared_ptr<engine::rx::ReactiveProperty<bool>> _isOfferOpen =
        std::make_shared<engine::rx::ReactiveProperty<bool>>(false);
};

}  // namespace game::play

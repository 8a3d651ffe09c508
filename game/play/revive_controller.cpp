// The revive allowance and its offers.
#include "game/play/revive_controller.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "game/meta/resources_controller.h"
#include "game/play/revive_config.h"

namespace game::play {

ReviveController::ReviveController(std::shared_ptr<ReviveConfig> config,
                                   std::shared_ptr<meta::ResourcesController> resources)
    : _config(std::move(config)), _resources(std::move(resources)) {
    // The other methods use both pointers without a check, so a missing one has to stop here.
    if (!_config || !_resources)
        throw std::invalid_argument("ReviveController needs the revive configuration and the resources");
}

void ReviveController::Assign(engine::Ref<IReviveRequestHandler> requestHandler) {
    _requestHandler = std::move(requestHandler);
}

void ReviveController::Reset() {
    _freeReviveCount = MAX_FREE_REVIVES;
    _reviveCount = MAX_REVIVES;
}

bool ReviveController::TryUseFreeRevive() {
    if (_freeReviveCount <= 0) return false;
    --_freeReviveCount;
    return true;
}

bool ReviveController::TryUseRevive() {
    if (_reviveCount <= 0) return false;
    --_reviveCount;
    return true;
}

// TryRevive lowers the count before it asks, so this already holds while the first offer is open:
// the free revive is spent and 2 has become 1.
bool ReviveController::NeedToShowBoosterTooltip() const {
    return _freeReviveCount == 0 && _reviveCount == 1;
}

engine::tasks::Task<bool> ReviveController::TryRevive() {
    if (TryUseFreeRevive()) co_return true;
    if (!TryUseRevive()) co_return false;
    // Refreshed before GetData, whose first value depends on whether an ad is ready.
    _ads->UpdateState();
    const level::ReviveData data = GetData();
    engine::Ref<IReviveRequestHandler> handler = _requestHandler;
    // TryUseRevive has already counted this offer, and it stays counted here.
    if (!handler) {
        engine::Debug::LogWarning("Revive: nobody to offer the revive to; the level is lost");
        co_return false;
    }
    // Only locals after the answer: it may come after this controller went.
    std::shared_ptr<engine::rx::ReactiveProperty<bool>> open = _isOfferOpen;
    // Raised before the request, so IsOfferOpen is already true while the handler runs.
    open->SetValue(true);
    auto answer = handler->RequestRevive(data);
    bool revive = false;
    try {
        revive = co_await answer;
    } catch (...) {
        // A request that ends in an exception closes the offer too, or IsOfferOpen would stay
        // true; the caller still gets the exception.
        open->SetValue(false);
        throw;
    }
    open->SetValue(false);
    co_return revive;
}

// One way to pay is enough for the offer to count as affordable: the balance or an ad that is
// ready.
level::ReviveData ReviveController::GetData() const {
    return level::ReviveData(CanUserPayForRevive() || CanUserWatchAdsForRevive(), _config->Price().Count(),
                             _config->OfferDuration());
}

bool ReviveController::CanUserPayForRevive() const {
    const meta::ResourcePack& price = _config->Price();
    return _resources->GlobalStorage().GetValue(price.Resource()) >= price.Count();
}

bool ReviveController::CanUserWatchAdsForRevive() const {
    return _ads->IsReadyToFire();
}

// The price is booked as a negative change: a count of 100 goes in as -100. The Revive source
// travels with it to the storage's listeners.
bool ReviveController::TryPurchase() {
    const meta::ResourcePack& price = _config->Price();
    return _resources->GlobalStorage().TryChange(
        price.Resource(), foundation::ValueChange(price.Resource().ID(), -static_cast<float>(price.Count())),
        meta::ResourcesStorage::ChangeSource::Revive);
}

engine::tasks::Task<services::AdsDetailedResult> ReviveController::TryWatchAds() {
    // The coroutine's own copy keeps the placement alive until the ad is over.
    std::shared_ptr<services::AdsPlacementObject> ads = _ads;
    auto show = ads->TryShow();
    co_return co_await show;
}

}  // namespace game::play

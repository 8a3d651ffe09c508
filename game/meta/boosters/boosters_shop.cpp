// The game scene's booster shop.
#include "game/meta/boosters/boosters_shop.h"

#include <stdexcept>

#include "game/data/db.h"

namespace game::meta {

// Hands out boosters one at a time, for a payment, a watched ad or an unlock, each time through
// the controller's AddBooster, which also lifts a lock and saves the count. The unlock path then
// records the booster as shown, which keeps HasNewBooster from returning it again.
BoostersShop::BoostersShop(std::shared_ptr<BoostersPricing> prices,
                           std::shared_ptr<BoostersController> controller,
                           std::shared_ptr<ResourcesController> resources)
    : _prices(std::move(prices)), _controller(std::move(controller)), _resources(std::move(resources)) {
    if (!_prices || !_controller || !_resources)
        throw std::invalid_argument("BoostersShop needs the prices, the boosters and the resources");
}

bool BoostersShop::TryBuy(const IReadOnlyBooster& booster) {
    const ResourcePack* price = _prices->GetPrice(booster);
    if (!price) return false;
    // The payment is a negative change: a price count of 50 becomes -50.
    foundation::ValueChange payment(price->Resource().ID(), -static_cast<float>(price->Count()));
    // Payment comes first, so a refused one returns before any booster is added.
    if (!_resources->GlobalStorage().TryChange(price->Resource(), payment,
                                               ResourcesStorage::ChangeSource::BoosterPurchase))
        return false;
    _controller->AddBooster(booster.ID(), 1);
    return true;
}

engine::tasks::Task<services::AdsDetailedResult> BoostersShop::TryAddForAds(
    std::shared_ptr<IReadOnlyBooster> booster) {
    // Held here: the shop may go with its scene while the ad is shown.
    std::shared_ptr<services::AdsPlacementObject> ads = _ads;
    std::shared_ptr<BoostersController> controller = _controller;
    engine::tasks::Task<services::AdsDetailedResult> show = ads->TryShow();
    // The shop may be gone once this resumes, so the code after it uses only locals and the
    // parameter, no members.
    services::AdsDetailedResult result = co_await show;
    // With a null booster the ad is still shown and its result returned, but nothing is added.
    if (result.Success && booster) controller->AddBooster(booster->ID(), 1);
    co_return result;
}

void BoostersShop::AddFreeForUnlock(const IReadOnlyBooster& booster) {
    _controller->AddBooster(booster.ID(), 1);
    RegisterAsUnlocked(booster);
}

void BoostersShop::RegisterAsUnlocked(const IReadOnlyBooster& booster) {
    if (std::shared_ptr<data::User> user = data::Db::Instance().User())
        user->UnlockedBoosters().SetValue(booster.ID(), true);
}

}  // namespace game::meta

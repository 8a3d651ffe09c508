// Shop items.
#include "game/meta/shop/shop_item_asset.h"

#include <fmt/format.h>

#include <cmath>

#include "game/meta/boosters/booster_id.h"
#include "game/meta/shop/shop.h"

namespace game::meta {

// Implements the configured items: Init binds one to the shop and its record and gives it a
// working availability rule, which IsAvailable then asks. OnShown stamps the record before raising
// Shown. After loading, AfterRead rejects unusable settings, and the multi-reward item adds its
// own checks and a further list of rewards.
ShopItemAsset::ShopItemAsset(std::string id, ShopItemType type, Showable viewData,
                             std::shared_ptr<RewardAsset> reward, GamePrice price,
                             std::shared_ptr<AvailabilityValidator> availabilityIndicator)
    : _id(std::move(id)),
      _specificType(type),
      _viewData(std::move(viewData)),
      _reward(std::move(reward)),
      _price(std::move(price)),
      _availabilityIndicator(std::move(availabilityIndicator)) {}

bool ShopItemAsset::IsAvailable() const {
    // Before Init there is no working rule, and the item counts as available.
    return !_validator || _validator->IsAvailable();
}

void ShopItemAsset::Init(Shop& shop, std::shared_ptr<data::ShopItemData> itemData) {
    _itemData = itemData;
    _shop = &shop;
    // The configured rule stays an untouched template; the clone carries the state, and another
    // Init replaces it with a new one.
    if (_availabilityIndicator)
        _validator = _availabilityIndicator->Clone();
    else
        _validator = std::make_shared<EmptyAvailabilityValidator>();
    _validator->Init(*this, std::move(itemData), shop);
    // Runs last, so an override finds the record, shop and rule in place.
    OnInit();
}

// `indicator` is filled even when the result is false: with the always-available default after
// Init, or null before it. Callers must go by the result.
bool ShopItemAsset::TryGetAvailabilityIndicator(std::shared_ptr<IAvailabilityValidator>& indicator) const {
    indicator = _validator;
    return _availabilityIndicator != nullptr && _validator != nullptr;
}

void ShopItemAsset::OnShown() {
    Shop* shop = _shop.Get();
    if (_itemData && shop && shop->TimeService()) {
        const int64_t now = shop->TimeService()->UtcNow();
        // The first show is written once, the last one each time: shows at ticks 100 and 250 leave
        // 100 and 250, and a third at 400 leaves 100 and 400.
        if (_itemData->FirstShow() <= 0) _itemData->SetFirstShow(now);
        _itemData->SetLastShow(now);
    }
    Shown.Invoke(*this);
}

void ShopItemAsset::AfterRead(engine::serial::SerialContext& ctx) {
    if (_id.empty()) ctx.Fail("_id: an item needs an id");
    if (!_reward) ctx.Fail("_reward: the item '" + _id + "' grants nothing");
    if (_price.CurrencyID().empty()) ctx.Fail("_price._resourceID: the item '" + _id + "' has no currency");
    if (BoosterIDs::ClashesWithBoosterName(_price.CurrencyID()))
        ctx.Fail(fmt::format("_price._resourceID: '{}' is a booster, not a currency", _price.CurrencyID()));
    if (!std::isfinite(_price.Amount()) || _price.Amount() <= 0)
        ctx.Fail(fmt::format("_price._amount: must be above 0, got {}", _price.Amount()));
}

// `_useRewardsPack` tests the pointer before `_rewardPack` moves it away. Members are initialised
// in the order the class declares them, so the flag must stay declared before the pack.
MultiRewarShopItemAsset::MultiRewarShopItemAsset(std::string id, ShopItemType type, Showable viewData,
                                                 std::shared_ptr<RewardAsset> reward, GamePrice price,
                                                 std::vector<std::shared_ptr<RewardAsset>> rewards,
                                                 std::shared_ptr<RewardPackAsset> rewardPack,
                                                 std::shared_ptr<AvailabilityValidator> availabilityIndicator)
    : ShopItemAsset(std::move(id), type, std::move(viewData), std::move(reward), std::move(price),
                    std::move(availabilityIndicator)),
      _rewards(std::move(rewards)),
      _useRewardsPack(rewardPack != nullptr),
      _rewardPack(std::move(rewardPack)) {}

std::vector<std::shared_ptr<IReward>> MultiRewarShopItemAsset::Rewards() const {
    // The flag decides, not the pack's presence: a pack that is set while the flag is off is
    // ignored.
    if (_useRewardsPack) return _rewardPack ? _rewardPack->Unpack() : std::vector<std::shared_ptr<IReward>>{};
    return {_rewards.begin(), _rewards.end()};
}

void MultiRewarShopItemAsset::AfterRead(engine::serial::SerialContext& ctx) {
    // Fields and AfterRead are not virtual, so the base checks have to be called here explicitly.
    ShopItemAsset::AfterRead(ctx);
    if (_useRewardsPack && !_rewardPack)
        ctx.Fail("_rewardPack: '" + ID() + "' uses a reward pack but has none");
    for (std::size_t i = 0; i < _rewards.size(); ++i)
        if (!_rewards[i]) ctx.Fail(fmt::format("_rewards[{}]: a reward of '{}' is missing", i, ID()));
}

}  // namespace game::meta

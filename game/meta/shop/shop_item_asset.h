// A configured shop item: id, kind, look, reward, price and an optional availability rule.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/serial/serial_error.h"
#include "game/meta/game_price.h"
#include "game/meta/reward_asset.h"
#include "game/meta/reward_pack_asset.h"
#include "game/meta/shop/availability_validator.h"
#include "game/meta/shop/i_shop_item.h"
#include "game/meta/showable.h"

namespace game::meta {

class ShopItemAsset : public virtual IShopItem {
public:
    // Items are saved by their concrete type.
    using SerialRoot = ShopItemAsset;

    ShopItemAsset() = default;
    ShopItemAsset(std::string id, ShopItemType type, Showable viewData, std::shared_ptr<RewardAsset> reward,
                  GamePrice price, std::shared_ptr<AvailabilityValidator> availabilityIndicator = nullptr);
    ShopItemAsset(const ShopItemAsset&) = delete;
    ShopItemAsset& operator=(const ShopItemAsset&) = delete;

    const std::string& ID() const override { return _id; }
    ShopItemType SpecificType() const override { return _specificType; }
    const IShowable& ViewData() const override { return _viewData; }
    std::shared_ptr<IReward> Reward() const override { return _reward; }
    const IPrice& Price() const override { return _price; }
    bool IsAvailable() const override;
    // Takes its own copy of the configured rule (or the always-available one) and initialises it.
    void Init(Shop& shop, std::shared_ptr<data::ShopItemData> itemData) override;
    bool TryGetAvailabilityIndicator(std::shared_ptr<IAvailabilityValidator>& indicator) const override;
    void OnPurchased() override { Purchased.Invoke(*this); }
    // The first show and the last show become now.
    void OnShown() override;

    const std::shared_ptr<data::ShopItemData>& ItemData() const { return _itemData; }

    template <class V>
    void Fields(V& v) {
        v("_id", _id);
        v("_specificType", _specificType);
        v("_viewData", _viewData);
        v("_reward", _reward);
        v("_price", _price);
        v("_availabilityIndicator", _availabilityIndicator);
    }
    // Refuses an item without id or reward, and a price without currency, in a booster, or not above 0.
    void AfterRead(engine::serial::SerialContext& ctx);

protected:
    virtual void OnInit() {}
    engine::Ref<Shop> _shop;

private:
    std::string _id;
    ShopItemType _specificType = ShopItemType::Currency;
    Showable _viewData;
    std::shared_ptr<RewardAsset> _reward;
    GamePrice _price;
    std::shared_ptr<AvailabilityValidator> _availabilityIndicator;
    std::shared_ptr<data::ShopItemData> _itemData;
    std::shared_ptr<IAvailabilityValidator> _validator;
};

// An item that grants its Reward and then further rewards, listed or from a reward pack.
class MultiRewarShopItemAsset final : public ShopItemAsset, public IMultiRewardShopItem {
public:
    MultiRewarShopItemAsset() = default;
    MultiRewarShopItemAsset(std::string id, ShopItemType type, Showable viewData,
                            std::shared_ptr<RewardAsset> reward, GamePrice price,
                            std::vector<std::shared_ptr<RewardAsset>> rewards,
                            std::shared_ptr<RewardPackAsset> rewardPack = nullptr,
                            std::shared_ptr<AvailabilityValidator> availabilityIndicator = nullptr);

    // The pack's rewards (a new list each time) when it is used, else the listed ones.
    std::vector<std::shared_ptr<IReward>> Rewards() const override;

    template <class V>
    void Fields(V& v) {
        ShopItemAsset::Fields(v);
        v("_rewards", _rewards);
        v("_useRewardsPack", _useRewardsPack);
        v("_rewardPack", _rewardPack);
    }
    void AfterRead(engine::serial::SerialContext& ctx);

private:
    std::vector<std::shared_ptr<RewardAsset>> _rewards;
    bool _useRewardsPack = false;
    std::shared_ptr<RewardPackAsset> _rewardPack;
};

}  // namespace game::meta

// A sellable item of the shop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/data/shop_item_data.h"
#include "game/meta/i_price.h"
#include "game/meta/i_reward.h"
#include "game/meta/i_showable.h"
#include "game/meta/shop/shop_item_type.h"

namespace game::meta {

class Shop;
class IAvailabilityValidator;

class IShopItem {
public:
    virtual ~IShopItem() = default;
    // Unique; also the key of its saved record.
    virtual const std::string& ID() const = 0;
    virtual ShopItemType SpecificType() const = 0;
    virtual const IShowable& ViewData() const = 0;
    // Null: nothing is granted.
    virtual std::shared_ptr<IReward> Reward() const = 0;
    virtual const IPrice& Price() const = 0;
    virtual bool IsAvailable() const = 0;
    // Binds the item to the shop and its saved record.
    virtual void Init(Shop& shop, std::shared_ptr<data::ShopItemData> itemData) = 0;
    // The configured validator (false when the item uses the always-available default).
    virtual bool TryGetAvailabilityIndicator(std::shared_ptr<IAvailabilityValidator>& indicator) const = 0;
    // The shop calls it once the purchase is recorded.
    virtual void OnPurchased() = 0;
    // A screen calls it when it shows the item.
    virtual void OnShown() = 0;

    engine::Event<IShopItem&> Purchased;
    engine::Event<IShopItem&> Shown;
};

// An item that grants further rewards with its Reward.
class IMultiRewardShopItem : public virtual IShopItem {
public:
    virtual std::vector<std::shared_ptr<IReward>> Rewards() const = 0;
};

}  // namespace game::meta

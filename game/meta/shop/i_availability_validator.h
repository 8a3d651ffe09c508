// Whether a shop item can be bought now.
#pragma once

#include <memory>

#include "engine/core/event.h"
#include "game/data/shop_item_data.h"

namespace game::meta {

class IShopItem;
class Shop;

class IAvailabilityValidator {
public:
    virtual ~IAvailabilityValidator() = default;
    virtual IShopItem* Subject() const = 0;
    virtual bool IsAvailable() const = 0;
    virtual void Init(IShopItem& item, std::shared_ptr<data::ShopItemData> itemData, Shop& shop) = 0;

    engine::Event<IShopItem&> AvailabilityChanged;
};

}  // namespace game::meta

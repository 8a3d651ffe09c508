// What the shop reads and writes of its saved item records.
#pragma once

#include <memory>
#include <string>

#include "game/data/shop_item_data.h"

namespace game::data {

class IShopDataStorage {
public:
    virtual ~IShopDataStorage() = default;
    // The record of the item, created on first ask; callers change it in place.
    virtual std::shared_ptr<ShopItemData> GetItemData(const std::string& id) = 0;
};

}  // namespace game::data

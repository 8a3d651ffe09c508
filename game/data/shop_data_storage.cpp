// Finding or creating a shop item's record.
#include "game/data/shop_data_storage.h"

namespace game::data {

std::shared_ptr<ShopItemData> ShopDataStorage::GetItemData(const std::string& id) {
    _isDirty = true;
    for (auto& d : _datas)
        if (d && d->Id() == id) return d;
    auto made = std::make_shared<ShopItemData>(id);
    _datas.push_back(made);
    return made;
}

}  // namespace game::data

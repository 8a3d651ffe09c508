// A second store of the shop's item records, over a saveable dictionary from item id to record.
#pragma once

#include <memory>
#include <string>

#include "game/data/dump_dictionary.h"
#include "game/data/i_shop_data_storage.h"

namespace game::meta {

class ShopSavedData final : public data::IShopDataStorage {
public:
    // The record of the id, made and kept when missing.
    std::shared_ptr<data::ShopItemData> GetItemData(const std::string& id) override {
        std::shared_ptr<data::ShopItemData> record;
        if (_data.TryGetValue(id, record) && record) return record;
        record = std::make_shared<data::ShopItemData>(id);
        _data.SetValue(id, record);
        return record;
    }

    template <class V>
    void Fields(V& v) {
        v("_data", _data);
    }

private:
    data::DumpDictionary<std::string, std::shared_ptr<data::ShopItemData>> _data;
};

}  // namespace game::meta

// The saved records of the shop's items, one per item in first-asked order (ShopDataStorage.json).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/i_shop_data_storage.h"
#include "game/data/tracking_changes.h"

namespace game::data {

class ShopDataStorage final : public IShopDataStorage, public ITrackingChanges {
public:
    static constexpr const char* TypeName = "ShopDataStorage";

    template <class V>
    void Fields(V& v) {
        v("_datas", _datas);
    }

    // Marks the storage dirty on every call: the caller may change the record it gets.
    std::shared_ptr<ShopItemData> GetItemData(const std::string& id) override;

    bool IsDirty() const override { return _isDirty; }
    void SetIsDirty(bool v) { _isDirty = v; }
    void NotifyOnSave() override { _isDirty = false; }

private:
    // Shared records: a record handed out stays valid when later items are appended.
    std::vector<std::shared_ptr<ShopItemData>> _datas;
    bool _isDirty = false;
};

}  // namespace game::data

// The saved times and purchase count of one shop item (inside ShopDataStorage.json).
#pragma once

#include <cstdint>
#include <string>

namespace game::data {

// Times are UTC ticks (see DateTimeTicks); 0 means not set. Callers change the record in place.
class ShopItemData {
public:
    ShopItemData() = default;
    explicit ShopItemData(std::string itemID) : _id(std::move(itemID)) {}

    template <class V>
    void Fields(V& v) {
        v("_id", _id);
        v("_firstInit", _firstInit);
        v("_firstShow", _firstShow);
        v("_lastShow", _lastShow);
        v("_lastPurchase", _lastPurchase);
        v("_purchaseCount", _purchaseCount);
    }

    const std::string& Id() const { return _id; }
    int64_t FirstInit() const { return _firstInit; }
    void SetFirstInit(int64_t v) { _firstInit = v; }
    int64_t FirstShow() const { return _firstShow; }
    void SetFirstShow(int64_t v) { _firstShow = v; }
    int64_t LastShow() const { return _lastShow; }
    void SetLastShow(int64_t v) { _lastShow = v; }
    int64_t LastPurchase() const { return _lastPurchase; }
    void SetLastPurchase(int64_t v) { _lastPurchase = v; }
    int PurchaseCount() const { return _purchaseCount; }
    void SetPurchaseCount(int v) { _purchaseCount = v; }

private:
    std::string _id;
    int64_t _firstInit = 0;
    int64_t _firstShow = 0;
    int64_t _lastShow = 0;
    int64_t _lastPurchase = 0;
    int _purchaseCount = 0;
};

}  // namespace game::data

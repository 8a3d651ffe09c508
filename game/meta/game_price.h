// A price in a game resource, as shop items hold it.
#pragma once

#include <string>

#include "game/meta/i_price.h"

namespace game::meta {

class GamePrice final : public IPrice {
public:
    GamePrice() = default;
    GamePrice(std::string currencyID, int amount)
        : _resourceID(std::move(currencyID)), _amount(static_cast<float>(amount)) {}

    float Amount() const override { return _amount; }
    const std::string& CurrencyID() const override { return _resourceID; }
    // One transaction of minus the amount; the result carries a copy of this price and quantity 1.
    void Pay(IWallet& wallet, const std::function<void(const PurchasingResult&)>& callback) const override;
    // (discount + 1) × amount in the shortest form that reads back the same float ("150", "1.5").
    std::string ToStringWithDiscount(float discountValue) const override;

    template <class V>
    void Fields(V& v) {
        v("_resourceID", _resourceID);
        v("_amount", _amount);
    }

private:
    std::string _resourceID;
    float _amount = 1.0f;
};

}  // namespace game::meta

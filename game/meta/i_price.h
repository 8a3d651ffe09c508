// A price in one currency that pays itself from a wallet.
#pragma once

#include <functional>
#include <string>

#include "game/meta/i_wallet.h"
#include "game/meta/purchasing_result.h"

namespace game::meta {

class IPrice {
public:
    virtual ~IPrice() = default;
    virtual float Amount() const = 0;
    // A resource id.
    virtual const std::string& CurrencyID() const = 0;
    // Pays from the wallet; the callback (when given) hears the outcome before Pay returns. Never throws.
    virtual void Pay(IWallet& wallet, const std::function<void(const PurchasingResult&)>& callback) const = 0;
    // The price before a discount of the given share, as text.
    virtual std::string ToStringWithDiscount(float discountValue) const = 0;
};

}  // namespace game::meta

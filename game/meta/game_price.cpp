// Paying a game price.
#include "game/meta/game_price.h"

#include <fmt/format.h>

namespace game::meta {

// Turns the price into a single negative wallet transaction and hands the outcome to the callback,
// if there is one, before returning.
void GamePrice::Pay(IWallet& wallet, const std::function<void(const PurchasingResult&)>& callback) const {
    auto result = wallet.ProvideTransaction(Transaction(_resourceID, -_amount));
    // The result gets its own copy, so it can outlive this price.
    if (callback) callback(PurchasingResult::Create(std::make_shared<GamePrice>(*this), result, 1));
}

std::string GamePrice::ToStringWithDiscount(float discountValue) const {
    return fmt::format("{}", (discountValue + 1.0f) * _amount);
}

}  // namespace game::meta

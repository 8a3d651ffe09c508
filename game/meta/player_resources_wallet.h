// The player's wallet: the saved resource counts of the user record.
#pragma once

#include <memory>

#include "game/data/user.h"
#include "game/meta/i_wallet.h"

namespace game::meta {

class PlayerResourcesWallet final : public IWallet {
public:
    // Throws std::invalid_argument for a null record.
    explicit PlayerResourcesWallet(std::shared_ptr<data::User> user);

    // Every saved count, as a float.
    std::map<std::string, float> Content() const override;
    // Works on the saved map (marking the record dirty); the currency id is matched exactly. A currency
    // the player has no entry for fails with NoEnoughCurrency, whatever the sign. A gain adds the value
    // truncated toward zero (the largest int at most); a spend takes the value truncated toward zero and
    // needs that much in the balance, so a price of 2.5 costs 2, as every amount applied to a count is
    // truncated. A value that is not a finite number is refused as TransactionCanceled.
    TransactionResult ProvideTransaction(const Transaction& transaction) override;

private:
    std::shared_ptr<data::User> _user;
};

}  // namespace game::meta

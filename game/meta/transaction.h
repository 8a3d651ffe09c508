// One change of a wallet's balance: positive adds, negative takes.
#pragma once

#include <string>

namespace game::meta {

struct Transaction {
    Transaction() = default;
    Transaction(std::string currencyID, float value) : CurrencyID(std::move(currencyID)), Value(value) {}
    std::string CurrencyID;
    float Value = 0.0f;
};

}  // namespace game::meta

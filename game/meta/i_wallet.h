// A balance of currencies that applies transactions.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/meta/transaction_result.h"

namespace game::meta {

class IWallet : public std::enable_shared_from_this<IWallet> {
public:
    virtual ~IWallet() = default;
    // Currency id → amount, a copy.
    virtual std::map<std::string, float> Content() const = 0;
    // Never throws: a failure is reported in the result.
    virtual TransactionResult ProvideTransaction(const Transaction& transaction) = 0;
};

}  // namespace game::meta

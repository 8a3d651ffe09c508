// The outcome of a transaction and the wallet that handled it.
#pragma once

#include <memory>

#include "game/meta/transaction.h"
#include "game/meta/transaction_fail_reason.h"

namespace game::meta {

class IWallet;

struct TransactionResult {
    TransactionResult(meta::Transaction transaction, std::weak_ptr<const IWallet> target, bool success,
                      TransactionFailReason failReason = TransactionFailReason::None)
        : Transaction(std::move(transaction)),
          Target(std::move(target)),
          Success(success),
          FailReason(failReason) {}
    meta::Transaction Transaction;
    // Empty when the wallet is not held by a shared pointer.
    std::weak_ptr<const IWallet> Target;
    bool Success;
    TransactionFailReason FailReason;
};

}  // namespace game::meta

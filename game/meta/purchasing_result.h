// Whether, and how many times, a price was paid.
#pragma once

#include <memory>

#include "game/meta/transaction_fail_reason.h"
#include "game/meta/transaction_result.h"

namespace game::meta {

class IPrice;

struct PurchasingResult {
    PurchasingResult(std::shared_ptr<const IPrice> price, bool success, int quantity,
                     TransactionFailReason failReason)
        : Price(std::move(price)), Success(success), Quantity(quantity), FailReason(failReason) {}

    static PurchasingResult Create(std::shared_ptr<const IPrice> price, TransactionFailReason failReason) {
        return {std::move(price), false, 0, failReason};
    }
    static PurchasingResult Create(std::shared_ptr<const IPrice> price, int quantity = 1) {
        return {std::move(price), true, quantity, TransactionFailReason::None};
    }
    static PurchasingResult Create(std::shared_ptr<const IPrice> price, const TransactionResult& result,
                                   int quantity = 1) {
        return {std::move(price), result.Success, quantity, result.FailReason};
    }

    bool IsValid() const { return Price != nullptr; }

    // The price as it was paid (a copy, so the result never outlives it).
    std::shared_ptr<const IPrice> Price;
    bool Success;
    int Quantity;
    TransactionFailReason FailReason;
};

}  // namespace game::meta

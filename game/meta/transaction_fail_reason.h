// Why a transaction or purchase failed.
#pragma once

namespace game::meta {

enum class TransactionFailReason {
    None = 0,
    NoEnoughCurrency = 1,
    WalletNotFound = 2,
    TransactionCanceled = 3,
    ConnectionError = 4
};

}  // namespace game::meta

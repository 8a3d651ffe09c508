// The wallet over the saved resources.
#include "game/meta/player_resources_wallet.h"

#include <climits>
#include <cmath>
#include <stdexcept>

namespace game::meta {

namespace {
// Sums in double: exact for every int count plus a whole float, where float sums lose coins past 2^24.
int Saturate(double v) {
    return v >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(v);
}
}  // namespace

PlayerResourcesWallet::PlayerResourcesWallet(std::shared_ptr<data::User> user) : _user(std::move(user)) {
    if (!_user) throw std::invalid_argument("PlayerResourcesWallet needs a user record");
}

std::map<std::string, float> PlayerResourcesWallet::Content() const {
    std::map<std::string, float> content;
    for (auto [id, count] : _user->Resources().Content()) content[id] = static_cast<float>(count);
    return content;
}

TransactionResult PlayerResourcesWallet::ProvideTransaction(const Transaction& t) {
    auto result = [&](bool success, TransactionFailReason reason) {
        return TransactionResult(t, weak_from_this(), success,
                                 success ? TransactionFailReason::None : reason);
    };
    if (!std::isfinite(t.Value)) return result(false, TransactionFailReason::TransactionCanceled);
    auto& resources = _user->Resources();
    int count = 0;
    if (!resources.TryGetValue(t.CurrencyID, count))
        return result(false, TransactionFailReason::NoEnoughCurrency);
    double value = t.Value;
    if (value > 0) {
        resources.SetValue(t.CurrencyID, Saturate(count + std::trunc(value)));
        return result(true, TransactionFailReason::None);
    }
    // A fractional price costs its whole part: amounts are truncated toward zero, never rounded against
    // the player.
    const double cost = std::trunc(-value);
    if (cost > count) return result(false, TransactionFailReason::NoEnoughCurrency);
    resources.SetValue(t.CurrencyID, Saturate(count - cost));
    return result(true, TransactionFailReason::None);
}

}  // namespace game::meta

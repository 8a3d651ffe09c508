// Whether a paid revive is offered, its gold price and how long the offer stays open.
#pragma once

namespace game::level {

struct ReviveData {
    ReviveData() = default;
    ReviveData(bool isAvailable, int goldPrice, float duration)
        : IsAvailable(isAvailable), GoldPrice(goldPrice), Duration(duration) {}
    bool IsAvailable = false;
    int GoldPrice = 0;
    float Duration = 0;
};

}  // namespace game::level

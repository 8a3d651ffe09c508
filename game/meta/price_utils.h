// Combining prices.
#pragma once

#include <memory>

#include "game/meta/i_price.h"

namespace game::meta {

class PriceUtils {
public:
    // Two game prices of one currency (compared exactly) make one of the summed amount, rounded half to even.
    // Other currencies give false; a missing price or another kind of price also logs an error.
    static bool TryCombine(const IPrice* price1, const IPrice* price2, std::shared_ptr<IPrice>& result);
};

}  // namespace game::meta

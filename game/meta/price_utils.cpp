// Combining prices.
#include "game/meta/price_utils.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "game/meta/game_price.h"

namespace game::meta {

// Adds two game prices by recovering their concrete type with a dynamic cast, which gives null
// both for a missing price and for another kind; result is cleared first, so every false return
// leaves it null.
bool PriceUtils::TryCombine(const IPrice* price1, const IPrice* price2, std::shared_ptr<IPrice>& result) {
    result = nullptr;
    auto* a = dynamic_cast<const GamePrice*>(price1);
    auto* b = dynamic_cast<const GamePrice*>(price2);
    if (!a || !b) {
        engine::Debug::LogError("This type of prices doesn't mutch or not support!");
        return false;
    }
    if (a->CurrencyID() != b->CurrencyID()) return false;
    result =
        std::make_shared<GamePrice>(a->CurrencyID(), engine::Mathf::RoundToInt(a->Amount() + b->Amount()));
    return true;
}

}  // namespace game::meta

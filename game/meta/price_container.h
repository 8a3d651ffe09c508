// A configured choice of a price by kind.
#pragma once

#include "game/meta/game_price.h"

namespace game::meta {

class PriceContainer {
public:
    enum class PriceType { GamePrice = 0, AdsPrice = 1 };

    PriceContainer() = default;
    PriceContainer(PriceType type, meta::GamePrice gamePrice)
        : _type(type), _gamePrice(std::move(gamePrice)) {}

    // The game price for that kind; null for an ads price, which has no price record.
    const IPrice* Price() const { return _type == PriceType::GamePrice ? &_gamePrice : nullptr; }
    bool IsGamePrice() const { return _type == PriceType::GamePrice; }
    bool IsADPrice() const { return _type == PriceType::AdsPrice; }

    template <class V>
    void Fields(V& v) {
        v("_type", _type);
        v("_gamePrice", _gamePrice);
    }

private:
    PriceType _type = PriceType::GamePrice;
    meta::GamePrice _gamePrice;
};

}  // namespace game::meta

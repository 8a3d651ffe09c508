// A configured price.
#pragma once

#include "game/meta/price_container.h"

namespace game::meta {

// Holds one price container as a record; Price() passes on its answer, a pointer into this object,
// null for an ads price.
class PriceAsset {
public:
    PriceAsset() = default;
    explicit PriceAsset(PriceContainer container) : _container(std::move(container)) {}
    const IPrice* Price() const { return _container.Price(); }

    template <class V>
    void Fields(V& v) {
        v("_container", _container);
    }

private:
    PriceContainer _container;
};

}  // namespace game::meta

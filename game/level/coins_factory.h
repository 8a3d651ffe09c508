// Creates a coin.
#pragma once

#include "game/level/collectables_factory_base.h"

namespace game::level {

// Supplies the coin's object name, starting record and copy operation on top of the shared
// collectables base.
class CoinsFactory final : public CollectablesFactoryBase {
public:
    // Delegates, so both ways of construction go through the constructor that takes a record.
    CoinsFactory() : CoinsFactory(DefaultData()) {}
    explicit CoinsFactory(std::shared_ptr<meta::CollectableResourceData> data)
        : CollectablesFactoryBase(std::move(data)) {}
    std::string PathObjectName() const override { return "Coin"; }
    std::shared_ptr<BaseContentFactory<>> Copy() const override { return CopyAs<CoinsFactory>(); }
};

}  // namespace game::level

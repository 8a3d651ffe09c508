// Creates a chest.
#pragma once

#include "game/level/collectables_factory_base.h"

namespace game::level {

// Supplies the chest's object name, starting record and copy operation on top of the shared
// collectables base.
class ChestFactory final : public CollectablesFactoryBase {
public:
    ChestFactory() : ChestFactory(DefaultData()) {}
    explicit ChestFactory(std::shared_ptr<meta::CollectableResourceData> data)
        : CollectablesFactoryBase(std::move(data)) {}
    std::string PathObjectName() const override { return "Chest"; }
    // Naming the concrete class keeps the copy's type, by which a cell recognises duplicates.
    std::shared_ptr<BaseContentFactory<>> Copy() const override { return CopyAs<ChestFactory>(); }
};

}  // namespace game::level

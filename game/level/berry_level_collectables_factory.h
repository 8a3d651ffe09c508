// Creates a berry.
#pragma once

#include "game/level/level_collectables_factory.h"

namespace game::level {

// Supplies the berry's object name, starting record and copy operation, and leaves the rest to its
// base.
class BerryLevelCollectablesFactory final : public LevelCollectablesFactory {
public:
    BerryLevelCollectablesFactory() : BerryLevelCollectablesFactory(DefaultData()) {}
    explicit BerryLevelCollectablesFactory(std::shared_ptr<LevelCollectableData> data)
        : LevelCollectablesFactory(std::move(data)) {}
    std::string PathObjectName() const override { return "BerryCollectable"; }
    std::shared_ptr<BaseContentFactory<>> Copy() const override {
        // The copy gets its own record and the same rotation, but no link to an object already
        // created.
        return CopyAs<BerryLevelCollectablesFactory>();
    }
};

}  // namespace game::level

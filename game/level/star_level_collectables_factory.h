// Creates a star.
#pragma once

#include "game/level/level_collectables_factory.h"

namespace game::level {

// Specialises the collectable factory for stars by fixing the object name, falling back to
// DefaultData when no record is given, and passing its own type to CopyAs so that copies stay star
// factories.
class StarLevelCollectablesFactory final : public LevelCollectablesFactory {
public:
    StarLevelCollectablesFactory() : StarLevelCollectablesFactory(DefaultData()) {}
    explicit StarLevelCollectablesFactory(std::shared_ptr<LevelCollectableData> data)
        : LevelCollectablesFactory(std::move(data)) {}
    std::string PathObjectName() const override { return "StarCollectable"; }
    std::shared_ptr<BaseContentFactory<>> Copy() const override {
        return CopyAs<StarLevelCollectablesFactory>();
    }
};

}  // namespace game::level

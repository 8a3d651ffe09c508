// Creates a green sphere.
#pragma once

#include "game/level/level_collectables_factory.h"

namespace game::level {

// Specialises the collectables factory by object name and copy type alone; the data goes straight
// to the base.
class GreenSphereFactory final : public LevelCollectablesFactory {
public:
    // Delegates with DefaultData(), so both ways of construction reach the base through the
    // constructor below.
    GreenSphereFactory() : GreenSphereFactory(DefaultData()) {}
    explicit GreenSphereFactory(std::shared_ptr<LevelCollectableData> data)
        : LevelCollectablesFactory(std::move(data)) {}
    std::string PathObjectName() const override { return "SphereCollectable"; }
    std::shared_ptr<BaseContentFactory<>> Copy() const override { return CopyAs<GreenSphereFactory>(); }
};

}  // namespace game::level

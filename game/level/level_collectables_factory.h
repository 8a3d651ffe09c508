// The family of level collectables (stars, berries, spheres).
#pragma once

#include "game/level/base_content_factory.h"
#include "game/level/collectables/level_collectable_object.h"
#include "game/level/level_collectable_data.h"

namespace game::level {

class LevelCollectablesFactory : public BaseContentFactory<LevelCollectableObject, LevelCollectableData> {
public:
    using BaseContentFactory::BaseContentFactory;
    std::string PathCategory() const override { return "Collectables"; }
};

}  // namespace game::level

// The family of resource pickups (coins, keys, chests).
#pragma once

#include "game/level/base_content_factory.h"
#include "game/meta/collectable_resource.h"
#include "game/meta/collectable_resource_data.h"

namespace game::level {

class CollectablesFactoryBase
    : public BaseContentFactory<meta::CollectableResource, meta::CollectableResourceData> {
public:
    using BaseContentFactory::BaseContentFactory;
    std::string PathCategory() const override { return "Collectables"; }
};

}  // namespace game::level

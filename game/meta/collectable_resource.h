// A resource pickup lying in a cell (coin, key, chest).
#pragma once

#include "game/level/base_content_behaviour.h"
#include "game/meta/collectable_resource_data.h"

namespace game::meta {

class CollectableResource : public level::BaseContentBehaviour<CollectableResourceData> {};

}  // namespace game::meta

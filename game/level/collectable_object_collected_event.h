// Broker message: the hero picked up a star, berry or sphere.
#pragma once

#include "engine/core/object.h"

namespace game::play {
class PlayerBehaviour;
}

namespace game::level {

class LevelCollectableObject;

struct CollectableObjectCollectedEvent {
    CollectableObjectCollectedEvent() = default;
    CollectableObjectCollectedEvent(engine::Ref<LevelCollectableObject> collectable,
                                    engine::Ref<play::PlayerBehaviour> collector)
        : Collectable(std::move(collectable)), Collector(std::move(collector)) {}
    engine::Ref<LevelCollectableObject> Collectable;
    engine::Ref<play::PlayerBehaviour> Collector;
};

}  // namespace game::level

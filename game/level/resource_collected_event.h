// Broker message: the hero picked up a coin, key or chest.
#pragma once

#include "engine/core/object.h"

namespace game::play {
class PlayerBehaviour;
}
namespace game::meta {
class CollectableResource;
}

namespace game::level {

struct ResourceCollectedEvent {
    ResourceCollectedEvent() = default;
    ResourceCollectedEvent(engine::Ref<meta::CollectableResource> source,
                           engine::Ref<play::PlayerBehaviour> collector)
        : Source(std::move(source)), Collector(std::move(collector)) {}
    engine::Ref<meta::CollectableResource> Source;
    engine::Ref<play::PlayerBehaviour> Collector;
};

}  // namespace game::level

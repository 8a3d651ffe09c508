// Changing a storage by a pack, remembering where in the world it happened.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "game/meta/resources_storage.h"

namespace game::meta {

class ResourcesSystemExtensions {
public:
    // A fresh change of +count. The position is registered before the change, because Changed listeners
    // look it up while it is raised; it is taken back when the storage refuses the change.
    static void Add(ResourcesStorage& storage, const IReadOnlyResourcePack& pack,
                    std::optional<engine::Vector3> packPosition = std::nullopt,
                    ResourcesStorage::ChangeSource source = ResourcesStorage::ChangeSource::None);
    // The same with −count.
    static void Substract(ResourcesStorage& storage, const IReadOnlyResourcePack& pack,
                          std::optional<engine::Vector3> packPosition = std::nullopt,
                          ResourcesStorage::ChangeSource source = ResourcesStorage::ChangeSource::None);
};

}  // namespace game::meta

// Located changes of a storage by a pack.
#include "game/meta/resources_system_extensions.h"

#include "game/foundation/changes_resgistry.h"

namespace game::meta {

namespace {

// Turns a pack into a signed change of a storage, optionally tied to a world position. Both public
// methods only choose the sign; Apply then registers the position, changes the storage and, if
// that throws, removes the position and passes the exception on. One change object serves all
// three steps, because the position is looked up by it.
void Apply(ResourcesStorage& storage, const IReadOnlyResourcePack& pack, float amount,
           std::optional<engine::Vector3> position, ResourcesStorage::ChangeSource source) {
    foundation::ValueChange change(pack.Resource().ID(), amount);
    if (position) foundation::ChangesResgistry::Add(change, *position);
    try {
        storage.Change(pack.Resource(), change, source);
    } catch (...) {
        if (position) foundation::ChangesResgistry::Remove(change);
        throw;
    }
}

}  // namespace

void ResourcesSystemExtensions::Add(ResourcesStorage& storage, const IReadOnlyResourcePack& pack,
                                    std::optional<engine::Vector3> packPosition,
                                    ResourcesStorage::ChangeSource source) {
    Apply(storage, pack, static_cast<float>(pack.Count()), packPosition, source);
}

void ResourcesSystemExtensions::Substract(ResourcesStorage& storage, const IReadOnlyResourcePack& pack,
                                          std::optional<engine::Vector3> packPosition,
                                          ResourcesStorage::ChangeSource source) {
    // Converting to float before negating keeps the lowest int from overflowing.
    Apply(storage, pack, -static_cast<float>(pack.Count()), packPosition, source);
}

}  // namespace game::meta

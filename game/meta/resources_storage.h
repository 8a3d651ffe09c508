// A counted store of resource packs, one per kind, raising Changed after every change of a count.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/foundation/value_change.h"
#include "game/meta/resource_pack.h"

namespace game::meta {

class ResourcesStorage {
public:
    // Why a count changed. Listeners report the name to analytics, so the names are fixed.
    enum class ChangeSource {
        None = 0,
        Collected = 1,
        OpenChest = 2,
        StoragesMerge = 3,
        Revive = 4,
        BoosterPurchase = 5,
        Clear = 6
    };
    static const char* ToString(ChangeSource source);

    struct ResourceChange {
        // The storage's own pack, already holding the new count.
        std::shared_ptr<const IReadOnlyResourcePack> Pack;
        foundation::ValueChange Delta;
        ChangeSource Source = ChangeSource::None;
    };

    ResourcesStorage() = default;
    // Keeps the given packs (shared, not copied). Throws std::invalid_argument for two packs of one kind, a
    // null pack or a negative count.
    explicit ResourcesStorage(std::vector<std::shared_ptr<ResourcePack>> initialData);
    ResourcesStorage(const ResourcesStorage&) = delete;
    ResourcesStorage& operator=(const ResourcesStorage&) = delete;

    // 0 when the storage holds no pack of the kind.
    int GetValue(const ResourceTemplate& resource) const;
    // The stored packs in the order their kinds first arrived; the packs are live, the list is a copy.
    std::vector<std::shared_ptr<const IReadOnlyResourcePack>> Content() const;

    // Amounts are the change's value truncated toward zero; a count never goes below 0 and stays at the
    // largest int rather than overflowing. A value that is not a finite number changes nothing.

    // Creates the pack when needed. Throws std::logic_error "Wron count after change!" when the count would
    // go below 0, and std::invalid_argument for a non-finite value; either leaves the storage as it was.
    void Change(const ResourceTemplate& resource, const foundation::ValueChange& delta,
                ChangeSource source = ChangeSource::None);
    // Never creates a pack: false for an absent kind, a count that would go below 0 or a non-finite value.
    bool TryChange(const ResourceTemplate& resource, const foundation::ValueChange& delta,
                   ChangeSource source = ChangeSource::None);
    // Takes what it can. True when part of the change is left over; `remains` is always set (a fresh token)
    // and then holds that part: all of it for an absent kind or a non-finite value, else what the count
    // could not cover.
    bool ChangeWithRemains(const ResourceTemplate& resource, const foundation::ValueChange& delta,
                           std::optional<foundation::ValueChange>& remains,
                           ChangeSource source = ChangeSource::None);
    // Adds every pack of the other storage (left as it was), raising one StoragesMerge change per pack.
    void Merge(const ResourcesStorage& source);
    // Sets every count to 0 with one Clear change per pack (also for counts already 0), then holds nothing.
    void Clear();

    engine::Event<const ResourceChange&> Changed;

private:
    std::shared_ptr<ResourcePack> Find(const ResourceTemplate& resource) const;
    void Raise(const std::shared_ptr<ResourcePack>& pack, const foundation::ValueChange& delta,
               ChangeSource source);

    std::vector<std::shared_ptr<ResourcePack>> _data;
};

}  // namespace game::meta

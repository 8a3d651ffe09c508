// The counted store of resource packs.
#include "game/meta/resources_storage.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <stdexcept>

namespace game::meta {

namespace {

// A count after adding an amount truncated toward zero. Doubles hold every such sum of an int and a whole
// float exactly up to 2^53, far past the int range, so a huge amount is neither wrapped nor clipped early.
double Sum(int count, float amount) {
    // The amount is truncated before it is added, so 5 with a change of -2.7 gives 5 - 2 = 3, not
    // 2.
    return static_cast<double>(count) + std::trunc(static_cast<double>(amount));
}
// Non-negative sums only; a count stays at the largest int rather than overflowing.
int Saturate(double v) {
    // The limit is tested before the cast, because converting a double outside the int range is
    // undefined behaviour.
    return v >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(v);
}

// NaN has to be stopped here: it compares false with everything, so it would pass the zero and
// below-zero tests and reach the cast to int.
void CheckFinite(const foundation::ValueChange& delta) {
    if (!std::isfinite(delta.Value()))
        throw std::invalid_argument(
            fmt::format("Not a resource amount: {} for '{}'", delta.Value(), delta.ID()));
}

}  // namespace

const char* ResourcesStorage::ToString(ChangeSource source) {
    switch (source) {
        case ChangeSource::None:
            return "None";
        case ChangeSource::Collected:
            return "Collected";
        case ChangeSource::OpenChest:
            return "OpenChest";
        case ChangeSource::StoragesMerge:
            return "StoragesMerge";
        case ChangeSource::Revive:
            return "Revive";
        case ChangeSource::BoosterPurchase:
            return "BoosterPurchase";
        case ChangeSource::Clear:
            return "Clear";
    }
    // Reached only for a value outside the listed sources, such as one cast from an integer.
    return "";
}

// Takes the packs one at a time and checks each against those already taken, so a repeated kind is
// caught at its second appearance. The null test has to come first, as the other two read the
// pack.
ResourcesStorage::ResourcesStorage(std::vector<std::shared_ptr<ResourcePack>> initialData) {
    for (auto& pack : initialData) {
        if (!pack) throw std::invalid_argument("A resources storage cannot hold a null pack");
        if (pack->Count() < 0)
            throw std::invalid_argument("A resources storage cannot hold a negative count: " +
                                        pack->ToString());
        if (Find(pack->Resource()))
            throw std::invalid_argument("A resources storage holds one pack per kind; '" +
                                        pack->Resource().ID() + "' is given twice");
        _data.push_back(std::move(pack));
    }
}

// Scans the packs in order; one pack per kind means the first match is the only one. Callers get
// the stored pack itself, so setting its count changes the storage.
std::shared_ptr<ResourcePack> ResourcesStorage::Find(const ResourceTemplate& resource) const {
    for (auto& pack : _data)
        if (pack->Resource() == resource) return pack;
    return nullptr;
}

int ResourcesStorage::GetValue(const ResourceTemplate& resource) const {
    auto pack = Find(resource);
    return pack ? pack->Count() : 0;
}

std::vector<std::shared_ptr<const IReadOnlyResourcePack>> ResourcesStorage::Content() const {
    return {_data.begin(), _data.end()};
}

void ResourcesStorage::Raise(const std::shared_ptr<ResourcePack>& pack, const foundation::ValueChange& delta,
                             ChangeSource source) {
    // The new count must be set before this call, because listeners receive the pack itself and
    // read the total from it.
    Changed.Invoke(ResourceChange{pack, delta, source});
}

void ResourcesStorage::Change(const ResourceTemplate& resource, const foundation::ValueChange& delta,
                              ChangeSource source) {
    CheckFinite(delta);
    // An exact zero creates no pack and raises nothing. A change of 0.5 does get past this: it
    // adds 0 but still raises Changed.
    if (delta.Value() == 0.0f) return;
    auto pack = Find(resource);
    double next = Sum(pack ? pack->Count() : 0, delta.Value());
    // Tested before the pack is created, so a refused change leaves no empty pack behind. An
    // absent kind counts as 0, so a change of -1 throws for it.
    if (next < 0) throw std::logic_error("Wron count after change!");
    if (!pack) {
        pack = std::make_shared<ResourcePack>(resource, 0);
        _data.push_back(pack);
    }
    pack->SetCount(Saturate(next));
    // Listeners get the change as it was asked for: adding 2.7 to 5 stores 7 and reports 2.7.
    Raise(pack, delta, source);
}

bool ResourcesStorage::TryChange(const ResourceTemplate& resource, const foundation::ValueChange& delta,
                                 ChangeSource source) {
    if (!std::isfinite(delta.Value())) return false;
    // Comes before the lookup, so a zero change succeeds even for a kind the storage does not
    // hold.
    if (delta.Value() == 0.0f) return true;
    auto pack = Find(resource);
    if (!pack) return false;
    double next = Sum(pack->Count(), delta.Value());
    if (next < 0) return false;
    pack->SetCount(Saturate(next));
    Raise(pack, delta, source);
    return true;
}

bool ResourcesStorage::ChangeWithRemains(const ResourceTemplate& resource,
                                         const foundation::ValueChange& delta,
                                         std::optional<foundation::ValueChange>& remains,
                                         ChangeSource source) {
    // Starts as the whole change, so the early returns of true below already report everything as
    // left over. After a return of false it still holds the full change and must not be read as a
    // remainder.
    remains.emplace(delta.ID(), delta.Value());
    if (!std::isfinite(delta.Value())) return true;
    if (delta.Value() == 0.0f) return false;
    auto pack = Find(resource);
    if (!pack) return true;
    int old = pack->Count();
    double next = Sum(old, delta.Value());
    if (next >= 0) {
        pack->SetCount(Saturate(next));
        Raise(pack, delta, source);
        return false;
    }
    // With 5 held and a change of -8, next is -3: the count drops to 0, -3 is left in remains and
    // listeners hear of -5.
    remains.emplace(delta.ID(), static_cast<float>(next));
    pack->SetCount(0);
    Raise(pack, foundation::ValueChange(delta.ID(), -static_cast<float>(old)), source);
    return true;
}

void ResourcesStorage::Merge(const ResourcesStorage& source) {
    // A copy of the list, so merging a storage into itself (or a listener adding kinds) walks a fixed set.
    auto packs = source._data;
    for (auto& from : packs) {
        // Read before the target is changed. When a storage is merged into itself, both pointers
        // are the same pack, so 4 becomes 8 while the event still reports 4.
        int amount = from->Count();
        auto pack = Find(from->Resource());
        if (pack) {
            pack->SetCount(Saturate(static_cast<double>(pack->Count()) + amount));
        } else {
            // A new pack is made instead of sharing the source's, otherwise later changes in one
            // storage would move the count in the other.
            pack = std::make_shared<ResourcePack>(from->Resource(), amount);
            _data.push_back(pack);
        }
        Raise(pack, foundation::ValueChange(from->Resource().ID(), static_cast<float>(amount)),
              ChangeSource::StoragesMerge);
    }
}

void ResourcesStorage::Clear() {
    // The packs leave first, so whatever a listener adds meanwhile is kept rather than swept away.
    auto packs = std::move(_data);
    // A moved-from vector is valid but not guaranteed to be empty, so it is emptied explicitly.
    _data.clear();
    for (auto& pack : packs) {
        // Built while the pack still has its old count: a pack of 7 reports -7.
        foundation::ValueChange change(pack->Resource().ID(), -static_cast<float>(pack->Count()));
        // Packs can be shared with code outside the storage, and whoever still holds one now sees
        // 0.
        pack->SetCount(0);
        Raise(pack, change, ChangeSource::Clear);
    }
}

}  // namespace game::meta

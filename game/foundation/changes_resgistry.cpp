// The registry of located value changes.
#include "game/foundation/changes_resgistry.h"

#include <stdexcept>

namespace game::foundation {

// Positions are kept in one map keyed by the change itself, so a lookup needs a change that
// compares equal to the one added. An entry stays until Remove, TryExtractChangePosition or Clear
// takes it out.
ChangesResgistry& ChangesResgistry::Instance() {
    return engine::Engine::Current().Service<ChangesResgistry>();
}

void ChangesResgistry::Add(const ValueChange& change, engine::Vector3 eventPosition) {
    // On a duplicate, emplace leaves the first position in place.
    if (!Instance()._data.emplace(change, eventPosition).second)
        throw std::invalid_argument("[VALUES]: change already registered: " + change.ToString());
}

void ChangesResgistry::Remove(const ValueChange& change) {
    Instance()._data.erase(change);
}

bool ChangesResgistry::TryGetChangePosition(const ValueChange& change, engine::Vector3& position) {
    auto& data = Instance()._data;
    auto it = data.find(change);
    if (it == data.end()) return false;
    // Written only on a hit; after a false return the caller's value is unchanged.
    position = it->second;
    return true;
}

bool ChangesResgistry::TryExtractChangePosition(const ValueChange& change, engine::Vector3& position) {
    auto& data = Instance()._data;
    auto it = data.find(change);
    if (it == data.end()) return false;
    position = it->second;
    // The position is copied out first, since erasing invalidates the iterator.
    data.erase(it);
    return true;
}

void ChangesResgistry::Clear() {
    Instance()._data.clear();
}

}  // namespace game::foundation

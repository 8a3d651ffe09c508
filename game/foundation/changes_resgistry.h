// World positions of located value changes, so counters on screen can fly particles from there.
#pragma once

#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "game/foundation/value_change.h"

namespace game::foundation {

// One registry per engine; the static operations act on the current engine's.
class ChangesResgistry final : public engine::EngineService {
public:
    // Throws std::invalid_argument, storing nothing, when the change is already registered.
    static void Add(const ValueChange& change, engine::Vector3 eventPosition);
    static void Remove(const ValueChange& change);
    static bool TryGetChangePosition(const ValueChange& change, engine::Vector3& position);
    // Looks up and forgets in one step.
    static bool TryExtractChangePosition(const ValueChange& change, engine::Vector3& position);
    static void Clear();

private:
    static ChangesResgistry& Instance();
    std::unordered_map<ValueChange, engine::Vector3> _data;
};

}  // namespace game::foundation

// A booster that can be used: its effect runs as a task that ends when the effect is over.
#pragma once

#include "engine/tasks/task.h"
#include "game/meta/boosters/i_read_only_booster.h"

namespace game::meta {

class IBooster : public IReadOnlyBooster {
public:
    // Runs the effect; the task ends when the effect is over (also when Dispose ends it early).
    virtual engine::tasks::Task<void> Use() = 0;
    // Recomputes IsAvailable for the current level.
    virtual void CheckAvailability() = 0;
    // Whether a use could do anything in the current level right now; checked before one is spent.
    virtual bool CanBeUsed() const = 0;
    // Ends a running effect at once.
    virtual void Dispose() = 0;
};

}  // namespace game::meta

// Tries a random action first, then the others in order, until one succeeds.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/random.h"

namespace game::foundation {

class DoRandomUntilFalse {
public:
    explicit DoRandomUntilFalse(std::vector<std::function<bool()>> actions) : _actions(std::move(actions)) {}
    // Calls a uniformly random action; if it returns false, the others in order (skipping it), stopping
    // at the first that returns true. Nothing to do without actions.
    void Execute() {
        if (_actions.empty()) return;
        const int first = engine::Random::Range(0, static_cast<int>(_actions.size()));
        if (_actions[first]()) return;
        for (int i = 0; i < static_cast<int>(_actions.size()); ++i)
            if (i != first && _actions[i]()) return;
    }

private:
    std::vector<std::function<bool()>> _actions;
};

}  // namespace game::foundation

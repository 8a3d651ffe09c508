// A step sequence made of one action, run one frame after the sequence starts.
#pragma once

#include <functional>

#include "engine/tasks/step_sequence.h"

namespace game::foundation {

class Enumerator {
public:
    // The first step waits one frame; the second calls the action once.
    static engine::tasks::StepSequencePtr Create(std::function<void()> action);
};

}  // namespace game::foundation

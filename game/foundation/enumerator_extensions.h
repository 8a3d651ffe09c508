// Running an action after a step sequence has finished.
#pragma once

#include <functional>

#include "engine/tasks/step_sequence.h"

namespace game::foundation {

class EnumeratorExtensions {
public:
    // Two steps: the first yields the sequence, so it runs to its end; the second calls the action once.
    static engine::tasks::StepSequencePtr DoOnComplete(engine::tasks::StepSequencePtr enumerator,
                                                       std::function<void()> action);
};

}  // namespace game::foundation

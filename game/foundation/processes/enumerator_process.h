// A step sequence run on the frame loop, as a process.
#pragma once

#include "engine/tasks/cancellation_token.h"
#include "engine/tasks/step_sequence.h"
#include "game/foundation/processes/simple_process_base.h"

namespace game::foundation {

// Starts at once: Running, and the routine's first step runs inside the constructor, then one step per
// frame (engine::tasks::StepRunner). Completed when the routine ends, Failed with the error it throws.
// Disposing cancels the run, which stops the routine.
class EnumeratorProcess final : public SimpleProcessBase {
public:
    explicit EnumeratorProcess(engine::tasks::StepSequencePtr enumerator);

protected:
    void OnDispose() override { _cancellation.Cancel(); }

private:
    engine::tasks::StepSequencePtr _enumerator;
    engine::tasks::CancellationTokenSource _cancellation;
};

}  // namespace game::foundation

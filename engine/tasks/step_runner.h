// The engine service that advances step sequences from the frame loop, each as a task.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tasks/cancellation_token.h"
#include "engine/tasks/step_sequence.h"
#include "engine/tasks/task.h"

namespace engine::tasks {

// Run advances a sequence once inside the call, up to its first one-frame wait, and then once per frame
// in the Update hook. Within one advance, a yielded sequence starts at once and, when it ends, the
// sequence that yielded it goes on at once, so nesting costs no frames. The task succeeds when the
// outermost sequence ends, faults with the exception a step throws, and is canceled inside Cancel() of
// the token (the sequences are released then, or right after the step that cancelled them). A sequence
// that yields one that is already running in the same chain faults with std::logic_error. When the
// engine goes, sequences still running are released and their tasks stay pending.
class StepRunner final : public EngineService {
public:
    StepRunner();
    ~StepRunner() override;
    static StepRunner& Current();

    // A null sequence throws std::invalid_argument.
    Task<void> Run(StepSequencePtr sequence, CancellationToken token = {});
    size_t RunningCount() const { return _entries.size(); }

private:
    struct Entry;
    void Advance(Entry& e);
    void RunUpdate();

    Engine& _engine;
    int _hook = 0;
    std::vector<std::shared_ptr<Entry>> _entries;
};

// Runs the sequence on the current engine's StepRunner.
inline Task<void> RunSteps(StepSequencePtr sequence, CancellationToken token = {}) {
    return StepRunner::Current().Run(std::move(sequence), std::move(token));
}

}  // namespace engine::tasks

// Stepping the coroutine of a StepRoutine.
#include "engine/tasks/step_sequence.h"

#include <stdexcept>
#include <utility>

namespace engine::tasks::detail {

bool RoutineSequence::MoveNext() {
    if (_handle.done()) return false;
    // Resuming a frame that is already running would corrupt it.
    if (_running) throw std::logic_error("a step routine was advanced from inside its own step");
    auto& promise = _handle.promise();
    promise.current = nullptr;
    _running = true;
    _handle.resume();
    _running = false;
    if (promise.error) {
        promise.current = nullptr;
        std::rethrow_exception(std::exchange(promise.error, nullptr));
    }
    return !_handle.done();
}

void RoutineSequence::Reset() {
    throw std::logic_error("a step routine cannot be reset; call its function again for a fresh walk");
}

}  // namespace engine::tasks::detail

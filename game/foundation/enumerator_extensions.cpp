// The step sequence that runs another one and then an action.
#include "game/foundation/enumerator_extensions.h"

namespace game::foundation {

namespace {
engine::tasks::StepRoutine RunThen(engine::tasks::StepSequencePtr enumerator, std::function<void()> action) {
    co_yield enumerator;
    action();
}
}  // namespace

engine::tasks::StepSequencePtr EnumeratorExtensions::DoOnComplete(engine::tasks::StepSequencePtr enumerator,
                                                                  std::function<void()> action) {
    return RunThen(std::move(enumerator), std::move(action));
}

}  // namespace game::foundation

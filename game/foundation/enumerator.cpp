// The one-action step sequence.
#include "game/foundation/enumerator.h"

namespace game::foundation {

namespace {
engine::tasks::StepRoutine WaitThen(std::function<void()> action) {
    co_yield nullptr;
    action();
}
}  // namespace

engine::tasks::StepSequencePtr Enumerator::Create(std::function<void()> action) {
    return WaitThen(std::move(action));
}

}  // namespace game::foundation

// Status changes of a process and its disposal.
#include "game/foundation/processes/simple_process_base.h"

namespace game::foundation {

namespace detail {

void ProcessCore::Set(ProcessStatus next) {
    if (CanChange()) status.SetValue(next);
}

void ProcessCore::Complete() {
    if (!CanChange()) return;
    status.SetValue(ProcessStatus::Completed);
    completion.TrySetResult();
}

void ProcessCore::Fail(std::exception_ptr error) {
    if (!CanChange()) return;
    status.SetValue(ProcessStatus::Failed);
    completion.TrySetException(error);
}

void ProcessCore::Cancel() {
    if (!CanChange()) return;
    status.SetValue(ProcessStatus::Canceled);
    completion.TrySetCanceled();
}

}  // namespace detail

void SimpleProcessBase::Dispose() {
    if (_core->disposed) return;
    // Kept alive through the calls below, which may run subscribers that drop the process.
    auto core = _core;
    OnDispose();
    core->Cancel();
    core->disposed = true;
    core->status.Dispose();
}

}  // namespace game::foundation

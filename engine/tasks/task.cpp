// Task outcomes, continuations and the report of faults nobody read.
#include "engine/tasks/task.h"

#include "engine/core/log.h"

namespace engine::tasks::detail {

TaskStateBase::~TaskStateBase() {
    if (_status == TaskStatus::Faulted && !_observed) Report();
}

void TaskStateBase::OnCompleted(std::function<void()> fn) {
    if (!fn) return;
    if (IsDone()) {
        fn();
        return;
    }
    _continuations.push_back(std::move(fn));
}

void TaskStateBase::ThrowIfFailed() {
    if (_status == TaskStatus::Faulted || _status == TaskStatus::Canceled) {
        _observed = true;
        std::rethrow_exception(_error);
    }
}

bool TaskStateBase::TryFail(std::exception_ptr error) {
    if (!Begin()) return false;
    if (!error) error = std::make_exception_ptr(std::runtime_error("task failed without an exception"));
    _error = error;
    TaskStatus status = TaskStatus::Faulted;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        status = TaskStatus::Canceled;
    } catch (...) {
    }
    Finish(status);
    return true;
}

bool TaskStateBase::TryCancel() {
    if (!Begin()) return false;
    _error = std::make_exception_ptr(OperationCanceled());
    Finish(TaskStatus::Canceled);
    return true;
}

void TaskStateBase::Forget() {
    _forgotten = true;
    if (_status == TaskStatus::Faulted && !_observed) Report();
}

void TaskStateBase::Finish(TaskStatus status) {
    _status = status;
    if (status == TaskStatus::Faulted && _forgotten && !_observed) Report();
    auto continuations = std::move(_continuations);
    _continuations.clear();
    for (auto& fn : continuations) {
        try {
            fn();
        } catch (...) {
            Debug::LogCurrentException("task continuation");
        }
    }
}

void TaskStateBase::Report() {
    if (_reported) return;
    _reported = true;
    _observed = true;
    try {
        std::rethrow_exception(_error);
    } catch (...) {
        Debug::LogCurrentException("Unhandled task exception");
    }
}

}  // namespace engine::tasks::detail

// Task outcomes, continuations and the report of faults nobody read.
#include "engine/tasks/task.h"

#include "engine/core/log.h"

namespace engine::tasks::detail {

// Only an unread fault is logged here; a task still pending or canceled goes silently.
TaskStateBase::~TaskStateBase() {
    if (_status == TaskStatus::Faulted && !_observed) Report();
}

void TaskStateBase::Continuation::Run() {
    if (resume)
        resume->Resume();
    else
        fn();
}

void TaskStateBase::OnCompleted(std::function<void()> fn) {
    if (!fn) return;
    Add({std::move(fn), nullptr});
}

void TaskStateBase::OnCompletedResume(std::shared_ptr<FrameLink> link) {
    if (!link) return;
    Add({nullptr, std::move(link)});
}

// A continuation added while Finish is running others finds the status already set, so it runs at
// once, ahead of those still waiting their turn. An exception it throws here reaches the caller,
// whereas Finish logs it.
void TaskStateBase::Add(Continuation c) {
    if (IsDone()) {
        c.Run();
        return;
    }
    if (_first.Empty() && _more.empty())
        _first = std::move(c);
    else
        _more.push_back(std::move(c));
}

void TaskStateBase::ThrowIfFailed() {
    if (_status == TaskStatus::Faulted || _status == TaskStatus::Canceled) {
        _observed = true;
        std::rethrow_exception(_error);
    }
}

bool TaskStateBase::TryFail(std::exception_ptr error) {
    if (!Begin()) return false;
    // A null pointer cannot be rethrown, so it is replaced before the rethrow below, which is how
    // the error's type is found.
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
    // Stored so that ThrowIfFailed has an exception to rethrow for a canceled task too.
    _error = std::make_exception_ptr(OperationCanceled());
    Finish(TaskStatus::Canceled);
    return true;
}

void TaskStateBase::Forget() {
    // On a pending task this only sets the flag, and Finish reports the fault if one comes.
    _forgotten = true;
    if (_status == TaskStatus::Faulted && !_observed) Report();
}

void TaskStateBase::Finish(TaskStatus status) {
    _status = status;
    if (status == TaskStatus::Faulted && _forgotten && !_observed) Report();
    // Both are moved to locals because a continuation may release the last owner of this state;
    // the calls below touch no member.
    Continuation first = std::move(_first);
    _first = {};
    auto more = std::move(_more);
    _more.clear();
    auto run = [](Continuation& c) {
        if (c.Empty()) return;
        try {
            c.Run();
        } catch (...) {
            Debug::LogCurrentException("task continuation");
        }
    };
    run(first);
    for (auto& c : more) run(c);
}

void TaskStateBase::Report() {
    if (_reported) return;
    _reported = true;
    // Keeps the destructor from logging the same fault again.
    _observed = true;
    try {
        std::rethrow_exception(_error);
    } catch (...) {
        Debug::LogCurrentException("Unhandled task exception");
    }
}

}  // namespace engine::tasks::detail

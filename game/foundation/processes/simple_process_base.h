// Base of the processes that wrap running work: a status stream, a task, and cancellation on disposal.
#pragma once

#include <exception>
#include <memory>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/tasks/completion_source.h"
#include "game/foundation/processes/i_simple_process.h"

namespace game::foundation {

namespace detail {

// The status and the task, shared with the callbacks of the wrapped work, which hold it weakly: work
// that ends after its process has gone changes nothing. Once the status is terminal, or the process is
// disposed, it never changes again.
class ProcessCore {
public:
    engine::rx::ReactiveProperty<ProcessStatus> status{ProcessStatus::None};
    engine::tasks::CompletionSource<void> completion;
    bool disposed = false;

    void Set(ProcessStatus next);
    void Complete();
    void Fail(std::exception_ptr error);
    void Cancel();

private:
    bool CanChange() const { return !disposed && !IsTerminal(status.Value()); }
};

}  // namespace detail

// Subscribers get the current status at once, then every change, and see the stream end when the process
// is disposed. Dropping a process does not stop its work; Dispose does.
class SimpleProcessBase : public ISimpleProcess,
                          public engine::rx::IObservable<ProcessStatus>,
                          public engine::rx::IDisposable {
public:
    SimpleProcessBase(const SimpleProcessBase&) = delete;
    SimpleProcessBase& operator=(const SimpleProcessBase&) = delete;

    ProcessStatus Status() const override { return _core->status.Value(); }
    engine::tasks::Task<void> GetTask() const override { return _core->completion.Task(); }
    engine::rx::Observable<ProcessStatus> AsObservable() const override {
        return _core->status.AsObservable();
    }

    // Runs OnDispose(); then, unless the process completed or failed, sets Canceled and cancels the task;
    // finally ends the status stream. Only the first call does anything.
    void Dispose() override;
    bool IsDisposed() const override { return _core->disposed; }

protected:
    SimpleProcessBase() : _core(std::make_shared<detail::ProcessCore>()) {}

    void SetAsInitialized() { _core->Set(ProcessStatus::Created); }
    void SetAsRuning() { _core->Set(ProcessStatus::Running); }
    // Completed, then the task succeeds.
    void SetAsCompleted() { _core->Complete(); }
    // Failed, then the task faults with the error.
    void SetAsFailed(std::exception_ptr error) { _core->Fail(error); }
    virtual void OnDispose() {}

    // For callbacks of the wrapped work.
    std::weak_ptr<detail::ProcessCore> WeakCore() const { return _core; }

private:
    std::shared_ptr<detail::ProcessCore> _core;
};

}  // namespace game::foundation

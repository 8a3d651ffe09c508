// A tween as a full process: it only ever completes; pausing, continuing and cancelling are not offered.
#pragma once

#include <memory>
#include <string>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/tween/tween.h"
#include "game/foundation/processes/i_process.h"

namespace game::foundation {

// Created, or Running when the tween is playing at construction; when the tween completes the status
// becomes Completed and StatusChanged is raised with it (and for nothing else). Run, Pause, Continue
// and Cancel do nothing. Disposing kills the tween without completing it, so an awaiter never resumes.
class TweenBasedProcess final : public IProcess,
                                public engine::rx::IObservable<ProcessStatus>,
                                public engine::rx::IDisposable {
public:
    explicit TweenBasedProcess(engine::tween::Tween tween);

    ProcessStatus Status() const override { return _core->status.Value(); }
    bool CanBePaused() const override { return false; }
    bool CanBeCanceled() const override { return false; }
    engine::Event<ProcessStatus>& StatusChanged() override { return _core->statusChanged; }
    using IProcess::Run;
    void Run() override {}
    void Pause() override {}
    void Continue() override {}
    void Cancel() override {}
    std::string ToString() const override { return "TweenBasedProcess"; }

    void Dispose() override;
    bool IsDisposed() const override { return _disposed; }
    engine::rx::Observable<ProcessStatus> AsObservable() const override {
        return _core->status.AsObservable();
    }

protected:
    void RunWithArgs(std::any /*args*/) override {}
    bool StartUpArgs(std::any& /*args*/) const override { return false; }

private:
    // Shared with the tween's completion handler, which may outlive the process.
    struct Core {
        engine::rx::ReactiveProperty<ProcessStatus> status{ProcessStatus::Created};
        engine::Event<ProcessStatus> statusChanged;
    };
    std::shared_ptr<Core> _core = std::make_shared<Core>();
    engine::tween::Tween _tween;
    bool _disposed = false;
};

}  // namespace game::foundation

// Which loading process the loading screen shows, and the wait for it to end.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/task.h"

namespace game::play {

// A component kept across scene loads; its state is the running game's (so every test starts clean).
class LoadingService final : public engine::Component {
public:
    struct State final : engine::EngineService {
        std::shared_ptr<engine::tasks::CompletionSource<void>> completionSource;
        engine::rx::DisposablePtr cancelation;
        std::shared_ptr<void> process;  // the assigned process object, kept while it runs
        engine::Event<engine::rx::Observable<float>> loadingStarted;
    };

    // The loading screen's template, made before the component's first frame; none makes nothing.
    void SetLoadingScreenTemplate(std::string address) { _loadingScreen = std::move(address); }

    // Replaces the current process: the previous one's subscription ends (its wait is abandoned), a new
    // wait begins that ends when the process completes, and LoadingStarted tells the screen.
    static void AssingLoadingProcess(engine::rx::Observable<float> process);
    // The same, keeping the process object alive while it is the current one.
    static void AssingLoadingProcess(std::shared_ptr<engine::rx::IObservable<float>> process);
    // The current process's end; complete when none was ever assigned.
    static engine::tasks::Task<void> GetTask();
    static engine::Event<engine::rx::Observable<float>>& LoadingStarted() { return S().loadingStarted; }

    void Awake() override;
    void Start() override;

private:
    static State& S() { return engine::Engine::Current().Service<State>(); }
    std::string _loadingScreen;
};

}  // namespace game::play

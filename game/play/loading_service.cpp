// The loading service.
#include "game/play/loading_service.h"

#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"

namespace game::play {

// Keeps the current loading process for the running engine and turns its completion into a task
// that others can await. Assigning a process drops the old subscription, installs a fresh
// completion source, subscribes to the process and only then announces it. GetTask hands out the
// wait that is current at the time of the call.
void LoadingService::AssingLoadingProcess(engine::rx::Observable<float> process) {
    State& s = S();
    if (s.cancelation) s.cancelation->Dispose();
    s.process.reset();
    auto completion = std::make_shared<engine::tasks::CompletionSource<void>>();
    s.completionSource = completion;
    // The callback holds its own completion source, so a late end of this process cannot complete
    // the wait of a later one.
    s.cancelation = process.Subscribe([](const float&) {}, [completion] { completion->TrySetResult(); });
    s.loadingStarted.Invoke(process);
}

void LoadingService::AssingLoadingProcess(std::shared_ptr<engine::rx::IObservable<float>> process) {
    if (!process) return;
    AssingLoadingProcess(process->AsObservable());
    // A process that ended at once has nothing left to keep.
    if (!S().completionSource->Task().IsCompleted()) S().process = std::move(process);
}

engine::tasks::Task<void> LoadingService::GetTask() {
    State& s = S();
    return s.completionSource ? s.completionSource->Task() : engine::tasks::CompletedTask();
}

void LoadingService::Awake() {
    engine::Engine::Current().Scenes().DontDestroyOnLoad(GetGameObject());
}

void LoadingService::Start() {
    if (!_loadingScreen.empty())
        engine::Engine::Current().Service<engine::assets::AssetCatalogue>().Instantiate(_loadingScreen);
}

}  // namespace game::play

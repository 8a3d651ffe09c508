// The app-services platform's start.
#include "game/services/app_services_initializer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/services/local_remote_config.h"

namespace game::services {

// Runs a platform's dependency check on a worker thread and posts the status to the main thread,
// where Finish either logs the failure or fetches the app and raises the event. The posted task
// holds the shared state rather than the component, so destroying the component does not
// invalidate it. The platform has to be chosen before Start, because the check uses the one
// captured there while Finish reads the shared one.
const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "?";
}

std::shared_ptr<IRemoteConfigApp> LocalAppServicesPlatform::DefaultApp() {
    return std::make_shared<LocalRemoteConfig>();
}

// What the worker and the main thread share; it outlives the component, so a check that ends after the
// first scene went is still announced.
struct AppServicesInitializer::Shared {
    std::shared_ptr<IAppServicesPlatform> platform = std::make_shared<LocalAppServicesPlatform>();
    engine::Event<std::shared_ptr<IRemoteConfigApp>> succeeded;

    // Main thread.
    void Finish(DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            engine::Debug::LogErrorFormat(
                "Could not resolve all app-services dependencies: {}; the remote configuration stays on its "
                "defaults",
                ToString(status));
            return;
        }
        std::shared_ptr<IRemoteConfigApp> app = platform->DefaultApp();
        engine::Debug::Log("App services initialised");
        succeeded.Invoke(app);
    }
};

AppServicesInitializer::AppServicesInitializer() : _shared(std::make_shared<Shared>()) {}

AppServicesInitializer::~AppServicesInitializer() {
    Join();
}

void AppServicesInitializer::SetPlatform(std::shared_ptr<IAppServicesPlatform> platform) {
    // A null platform is ignored and the current one stays, so the pointer is never null when
    // Start and Finish use it.
    if (platform) _shared->platform = std::move(platform);
}

engine::Event<std::shared_ptr<IRemoteConfigApp>>& AppServicesInitializer::InitializationSucceeded() {
    return _shared->succeeded;
}

void AppServicesInitializer::Start() {
    // A thread stays joinable after its function ends, until it is joined, so calling Start again
    // does not launch a second check.
    if (_worker.joinable()) return;
    // Looked up here on the calling thread; the worker only uses the pointer to post its result.
    engine::Engine* engine = &engine::Engine::Current();
    std::shared_ptr<Shared> shared = _shared;
    std::shared_ptr<IAppServicesPlatform> platform = _shared->platform;
    // The worker only runs the check; everything after it happens on the main thread.
    _worker = std::thread([engine, shared, platform] {
        const DependencyStatus status = platform->CheckAndFixDependencies();
        engine->PostToMainThread([shared, status] { shared->Finish(status); });
    });
}

void AppServicesInitializer::OnDestroy() {
    Join();
}

void AppServicesInitializer::Join() {
    // Blocks until the check returns, since destroying a joinable std::thread ends the program. It
    // does not wait for the posted Finish. After the first join the thread is no longer joinable,
    // so OnDestroy followed by the destructor is fine.
    if (_worker.joinable()) _worker.join();
}

}  // namespace game::services

// Brings up the app-services platform (which also gives the remote configuration) and announces the
// initialised app.
#pragma once

#include <memory>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/services/i_remote_config_app.h"

namespace game::services {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};

const char* ToString(DependencyStatus status);

// What start-up needs of the platform: a dependency check (slow, run on a worker thread) and its app.
class IAppServicesPlatform {
public:
    virtual ~IAppServicesPlatform() = default;
    // Called on a worker thread.
    virtual DependencyStatus CheckAndFixDependencies() = 0;
    // Called on the main thread once the check found the platform available.
    virtual std::shared_ptr<IRemoteConfigApp> DefaultApp() = 0;
};

// The desktop stand-in: always available, its app the local remote configuration file.
class LocalAppServicesPlatform final : public IAppServicesPlatform {
public:
    DependencyStatus CheckAndFixDependencies() override { return DependencyStatus::Available; }
    std::shared_ptr<IRemoteConfigApp> DefaultApp() override;
};

// A component of the first scene. Before its first frame the check starts on a worker thread; its end is
// handed to the main thread, which takes the app and raises InitializationSucceeded there, whether or not
// the first scene is still loaded. A failed check is one error line and nothing else.
class AppServicesInitializer final : public engine::Component {
public:
    AppServicesInitializer();
    ~AppServicesInitializer() override;

    // The platform to bring up (the local one unless set before the first frame).
    void SetPlatform(std::shared_ptr<IAppServicesPlatform> platform);

    engine::Event<std::shared_ptr<IRemoteConfigApp>>& InitializationSucceeded();

    void Start() override;
    void OnDestroy() override;

private:
    struct Shared;
    void Join();

    std::shared_ptr<Shared> _shared;
    std::thread _worker;
};

}  // namespace game::services

// Tuning values the operators can change without an update.
#include "game/services/remote_config_service.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace game::services {

// Holds one service per engine and takes it from built-in values to fetched ones. Create installs
// the service and starts Load, which hands the defaults to the platform, fetches, activates and
// ends in OnReady; the flag set there switches GetConfigValue over to the platform. The instance
// and the Updated event sit in the engine's State, so listeners keep their subscription when
// Create replaces the instance.
RemoteConfigService::State& RemoteConfigService::GetState() {
    return engine::Engine::Current().Service<State>();
}

std::shared_ptr<RemoteConfigService> RemoteConfigService::Instance() {
    auto& state = GetState();
    if (!state.instance) state.instance = std::make_shared<RemoteConfigService>();
    return state.instance;
}

std::shared_ptr<RemoteConfigService> RemoteConfigService::Create(std::shared_ptr<IRemoteConfigApp> app) {
    auto service = std::make_shared<RemoteConfigService>(std::move(app));
    GetState().instance = service;
    // The instance is already set here, so a listener raised during loading finds this service
    // through Instance().
    if (service->_app) service->Load().Forget();
    return service;
}

engine::Event<>& RemoteConfigService::Updated() {
    return GetState().updated;
}

RemoteConfigService::RemoteConfigService(std::shared_ptr<IRemoteConfigApp> app)
    : _app(std::move(app)), _defaultConfigs{{SkipAfterFirstAppStart, 60},   {SkipAfterAppStart, 30},
                                            {SkipAfterAnyInterstitial, 20}, {SkipAfterAnyRewarded, 30},
                                            {SkipAfterStartLevel, 30},      {EnableAds, 1}} {}

float RemoteConfigService::DefaultValue(const std::string& key) const {
    for (auto& config : _defaultConfigs)
        if (config.Key == key) return config.DefaultValue;
    return 0;
}

float RemoteConfigService::GetConfigValue(const std::string& key) const {
    // Only Load leads to OnReady, and Create starts it only with a platform, so past this line
    // _app is not null.
    if (!_isRemoteConfigReady) return DefaultValue(key);
    double value = _app->GetValue(key);
    // A NaN would fail every time rule for good, and narrowing a double beyond float range is undefined.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        float fallback = DefaultValue(key);
        // insert reports true only for a key not yet in the set, which limits the warning to the
        // first bad read.
        if (_warnedKeys.insert(key).second)
            engine::Debug::LogWarningFormat("[REMOTE CONFIG]: key: {} has no usable value ({}); using {}",
                                            key, value, fallback);
        return fallback;
    }
    return static_cast<float>(value);
}

engine::tasks::Task<void> RemoteConfigService::Load() {
    // The strong reference keeps the service alive while the coroutine is suspended, even if
    // another Create has replaced it meanwhile.
    auto self = shared_from_this();
    std::vector<std::pair<std::string, float>> defaults;
    for (auto& config : self->_defaultConfigs) defaults.emplace_back(config.Key, config.DefaultValue);
    co_await self->_app->SetDefaultsAsync(std::move(defaults));
    std::weak_ptr<RemoteConfigService> weak = self;
    co_await self->FetchRemoteConfig([weak] {
        if (auto service = weak.lock()) service->OnReady();
    });
}

// Called directly, this activates the values but leaves the ready flag alone; only the callback
// passed by Load sets it.
engine::tasks::Task<void> RemoteConfigService::FetchRemoteConfig(
    std::function<void()> onFetchAndActivateSuccessful) {
    auto self = shared_from_this();
    if (!self->_app) {
        engine::Debug::LogError(
            "[REMOTE CONFIG]: The app services platform is not initialised; nothing fetched.");
        co_return;
    }
    auto app = self->_app;
    engine::Debug::Log("Fetching data...");
    co_await app->FetchAsync(0);
    if (app->LastFetchStatus() != RemoteConfigFetchStatus::Success) co_return;  // defaults stay
    co_await app->ActivateAsync();
    engine::Debug::LogFormat("Remote data loaded and ready (last fetch time {}).", app->LastFetchTime());
    if (onFetchAndActivateSuccessful) onFetchAndActivateSuccessful();
}

void RemoteConfigService::OnReady() {
    if (_isRemoteConfigReady) return;
    // Set before the event is raised, so listeners that call GetConfigValue already read the
    // platform's values.
    _isRemoteConfigReady = true;
    // Raised on the current engine's event, so a service of an older run raises nothing of this one.
    Updated().Invoke();
    engine::Debug::Log("[REMOTE CONFIG]: Initialized with values =>");
    for (auto& config : _defaultConfigs)
        engine::Debug::LogFormat("[REMOTE CONFIG]: key: {} value: {}", config.Key,
                                 GetConfigValue(config.Key));
}

}  // namespace game::services

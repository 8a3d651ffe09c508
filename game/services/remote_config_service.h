// Tuning values the operators can change without an update: ad timings and the ads switch.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/tasks/task.h"
#include "game/services/i_remote_config_app.h"

namespace game::services {

// Answers from the built-in defaults until fetched values are activated, and for good when there is no
// platform or the fetch fails. There is no refetch during a run.
class RemoteConfigService : public std::enable_shared_from_this<RemoteConfigService> {
public:
    struct Config {
        std::string Key;
        float DefaultValue;
    };

    static constexpr const char* SkipAfterFirstAppStart = "skip_after_first_app_start";
    static constexpr const char* SkipAfterAppStart = "skip_after_app_start";
    static constexpr const char* SkipAfterAnyInterstitial = "skip_after_any_interstitial";
    static constexpr const char* SkipAfterAnyRewarded = "skip_after_any_rewarded";
    static constexpr const char* SkipAfterStartLevel = "skip_after_start_level";
    static constexpr const char* EnableAds = "enable_ads";

    // Per running game.
    struct State final : engine::EngineService {
        std::shared_ptr<RemoteConfigService> instance;
        engine::Event<> updated;
    };

    // The service in use; the first read without one makes a default-only service.
    static std::shared_ptr<RemoteConfigService> Instance();
    // A service over the platform, made the instance (replacing a default-only one), its loading begun.
    static std::shared_ptr<RemoteConfigService> Create(std::shared_ptr<IRemoteConfigApp> app);
    // Raised once, when the activated values become readable.
    static engine::Event<>& Updated();

    explicit RemoteConfigService(std::shared_ptr<IRemoteConfigApp> app = nullptr);

    // Once ready, the platform's value narrowed to float; before, the first default of exactly that key, or
    // 0 for a key outside the table. A platform value that is no finite float (NaN, infinite, beyond
    // float range) is never passed on: the key's default is used, with one warning per key.
    float GetConfigValue(const std::string& key) const;
    // Fetches with a cache age of zero and, when the fetch succeeded, activates the values and calls the
    // callback. Without a platform, logs an error and does nothing.
    engine::tasks::Task<void> FetchRemoteConfig(std::function<void()> onFetchAndActivateSuccessful);

    bool IsRemoteConfigReady() const { return _isRemoteConfigReady; }
    const std::vector<Config>& DefaultConfigs() const { return _defaultConfigs; }

private:
    static State& GetState();
    float DefaultValue(const std::string& key) const;
    engine::tasks::Task<void> Load();
    void OnReady();

    std::shared_ptr<IRemoteConfigApp> _app;
    bool _isRemoteConfigReady = false;
    std::vector<Config> _defaultConfigs;
    mutable std::set<std::string> _warnedKeys;
};

}  // namespace game::services

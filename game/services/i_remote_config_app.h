// What the remote configuration needs of the app-services platform: defaults, a fetch, activation, values.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/task.h"

namespace game::services {

enum class RemoteConfigFetchStatus { Success, Failure, Pending };

// Every task ends on the main thread. Values are the activated ones; before activation (and for keys
// without a fetched value) the registered defaults, and 0 for keys that have neither.
class IRemoteConfigApp {
public:
    virtual ~IRemoteConfigApp() = default;
    virtual engine::tasks::Task<void> SetDefaultsAsync(
        std::vector<std::pair<std::string, float>> defaults) = 0;
    // cacheAgeSeconds 0: always from the source, never a cached copy. The task ends whatever the outcome;
    // LastFetchStatus tells it.
    virtual engine::tasks::Task<void> FetchAsync(double cacheAgeSeconds) = 0;
    virtual RemoteConfigFetchStatus LastFetchStatus() const = 0;
    // True when the activation changed anything.
    virtual engine::tasks::Task<bool> ActivateAsync() = 0;
    virtual double GetValue(const std::string& key) const = 0;
    virtual std::string LastFetchTime() const = 0;
};

}  // namespace game::services

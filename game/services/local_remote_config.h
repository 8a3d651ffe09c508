// The remote configuration served from a local JSON file, standing in for the app-services platform.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/services/i_remote_config_app.h"

namespace game::services {

// The file is one JSON object of key -> number ({"skip_after_start_level": 12.75}); keys it does not hold
// keep their defaults. A fetch reads it anew and ends in the next frame: a missing file is a failed fetch
// (nothing to fetch, said by nobody); a file that is not such an object, or holds a value that is not a
// number of float range, is a failed fetch with one error line naming the file and the entry.
class LocalRemoteConfig final : public IRemoteConfigApp,
                                public std::enable_shared_from_this<LocalRemoteConfig> {
public:
    static constexpr const char* FileName = "remote_config.json";

    // <data directory>/remote_config.json
    static std::string DefaultPath();

    explicit LocalRemoteConfig(std::string path = DefaultPath());

    engine::tasks::Task<void> SetDefaultsAsync(std::vector<std::pair<std::string, float>> defaults) override;
    engine::tasks::Task<void> FetchAsync(double cacheAgeSeconds) override;
    RemoteConfigFetchStatus LastFetchStatus() const override { return _status; }
    engine::tasks::Task<bool> ActivateAsync() override;
    double GetValue(const std::string& key) const override;
    std::string LastFetchTime() const override { return _fetchTime; }

    const std::string& Path() const { return _path; }

private:
    // False with the reason when the file cannot be used.
    bool ReadFile(std::map<std::string, double>& values, std::string& error, bool& missing) const;

    std::string _path;
    std::map<std::string, double> _defaults;
    std::map<std::string, double> _fetched;
    std::map<std::string, double> _active;
    RemoteConfigFetchStatus _status = RemoteConfigFetchStatus::Pending;
    std::string _fetchTime;
};

}  // namespace game::services

// The remote configuration served from a local JSON file.
#include "game/services/local_remote_config.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/serial/json_parse.h"
#include "engine/tasks/waits.h"

namespace game::services {

// Serves numeric settings from three layers: defaults, the last fetched file and the activated
// values. FetchAsync fills only the fetched layer, ActivateAsync copies it to the active one, and
// GetValue looks in the active layer first and then in the defaults. A fetched value therefore
// stays invisible until it is activated. The asynchronous methods hold a shared pointer to the
// object across their one-frame wait, so it must be owned by a shared_ptr.
std::string LocalRemoteConfig::DefaultPath() {
    const std::string& dir = engine::Application::PersistentDataPath();
    return dir.empty() ? std::string(FileName) : dir + "/" + FileName;
}

LocalRemoteConfig::LocalRemoteConfig(std::string path) : _path(std::move(path)) {}

engine::tasks::Task<void> LocalRemoteConfig::SetDefaultsAsync(
    std::vector<std::pair<std::string, float>> defaults) {
    auto self = shared_from_this();
    // Merges into the existing defaults: a repeated key takes the newer value and other keys stay.
    for (auto& [key, value] : defaults) self->_defaults[key] = value;
    co_await engine::tasks::NextFrame();
}

engine::tasks::Task<void> LocalRemoteConfig::FetchAsync(double /*cacheAgeSeconds*/) {
    // The file is read anew every time, so there is no cached copy to honour a cache age for.
    auto self = shared_from_this();
    self->_status = RemoteConfigFetchStatus::Pending;
    co_await engine::tasks::NextFrame();

    // Read into a local map, so a file rejected halfway leaves the previously fetched values and
    // fetch time untouched.
    std::map<std::string, double> values;
    std::string error;
    bool missing = false;
    if (!self->ReadFile(values, error, missing)) {
        if (!missing)
            engine::Debug::LogErrorFormat("[REMOTE CONFIG]: Cannot read {}: {}; using the defaults.",
                                          self->_path, error);
        self->_status = RemoteConfigFetchStatus::Failure;
        co_return;
    }
    self->_fetched = std::move(values);
    self->_status = RemoteConfigFetchStatus::Success;
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The formatted text takes 23 characters plus the terminator, so it fits.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    self->_fetchTime = text;
}

engine::tasks::Task<bool> LocalRemoteConfig::ActivateAsync() {
    auto self = shared_from_this();
    co_await engine::tasks::NextFrame();
    // Whole maps are compared, so activating twice without a new fetch in between returns false.
    bool changed = self->_active != self->_fetched;
    // Replaces the layer rather than merging. If a key with default 5 was active as 12.75 and the
    // new file lacks it, GetValue returns 5 again.
    self->_active = self->_fetched;
    co_return changed;
}

double LocalRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = _active.find(key); it != _active.end()) return it->second;
    if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
    // An unknown key reads as 0, which a caller cannot tell from a stored 0.
    return 0;
}

bool LocalRemoteConfig::ReadFile(std::map<std::string, double>& values, std::string& error,
                                 bool& missing) const {
    std::string text;
    if (!engine::platform::ReadWholeFile(_path, text, error, &missing)) return false;
    nlohmann::json doc;
    if (!engine::serial::TryParseJsonAs(text, {}, doc, error)) return false;
    if (!doc.is_object()) {
        error = std::string("expected an object of key -> number, got ") + doc.type_name();
        return false;
    }
    // One bad entry rejects the whole file. Integers and fractions pass, but true or "3" does not;
    // entries before the bad one are already in values, so callers must ignore the map on failure.
    for (auto& [key, value] : doc.items()) {
        if (!value.is_number()) {
            error = "\"" + key + "\": expected a number, got " + value.type_name();
            return false;
        }
        double v = value.get<double>();
        // Values are read as floats; one beyond float range would be no number at all.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
            error = "\"" + key + "\": " + value.dump() + " is out of range";
            return false;
        }
        values[key] = v;
    }
    return true;
}

}  // namespace game::services

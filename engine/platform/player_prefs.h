// Small per-player key/value preferences kept in prefs.json in the data directory.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "engine/core/engine.h"

namespace engine::platform {

// Keys hold an int, a float or a string. A getter of the wrong kind, or of a missing key, gives the
// default. Changes live in memory until Save() (also run when the preferences go, if anything changed).
// The file is one JSON object: ints as integers, floats with a fraction or exponent, strings as strings.
class PlayerPrefs final : public EngineService {
public:
    static constexpr const char* FileName = "prefs.json";

    // In Application::PersistentDataPath(); with no data directory the preferences live in memory only.
    PlayerPrefs();
    // In the given directory (tests, tools).
    explicit PlayerPrefs(std::string directory);
    ~PlayerPrefs() override;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file atomically when something changed; false (with one error line) when it failed.
    bool Save();
    const std::string& FilePath() const { return _path; }

private:
    void Load();
    void Set(const std::string& key, nlohmann::ordered_json value);

    std::string _path;
    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
    bool _dirty = false;
};

}  // namespace engine::platform

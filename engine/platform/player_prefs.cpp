// Player preferences: load, typed access, atomic save, and a broken file kept aside.
#include "engine/platform/player_prefs.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/serial/json.h"

namespace engine::platform {

// Keeps the preferences as one in-memory JSON object that is read once on construction and written
// back whole. Changes raise _dirty, and Save lowers it only after a successful write, so a failed
// save is tried again by the next Save or by the destructor. The kind of a value is the JSON type
// it was stored with, and the getters test that type rather than convert. An empty _path marks
// preferences that live in memory only: Load and Save then do nothing.
PlayerPrefs::PlayerPrefs() : PlayerPrefs(Application::PersistentDataPath()) {}

PlayerPrefs::PlayerPrefs(std::string directory) {
    if (!directory.empty()) _path = directory + "/" + FileName;
    Load();
}

PlayerPrefs::~PlayerPrefs() {
    if (_dirty) Save();
}

void PlayerPrefs::Load() {
    if (_path.empty()) return;
    std::string text, error;
    bool missing = false;
    if (!ReadWholeFile(_path, text, error, &missing)) {
        // A missing file is the ordinary first run and stays silent; both cases leave _values
        // empty.
        if (!missing) Debug::LogErrorFormat("PlayerPrefs: {}; using defaults", error);
        return;
    }
    try {
        serial::SerialContext ctx(_path);
        auto parsed = serial::ParseJson(text, ctx);
        if (!parsed.is_object())
            throw serial::SerialError(_path, {},
                                      "expected an object, got " + serial::detail::Describe(parsed));
        for (const std::string& w : ctx.Warnings()) Debug::LogWarning("PlayerPrefs: " + w);
        // The parsed keys are unique: appending keeps the load linear (an insert would search the keys).
        auto& values = static_cast<nlohmann::ordered_json::object_t::Container&>(
            _values.get_ref<nlohmann::ordered_json::object_t&>());
        // Other kinds (true, null, arrays, objects) are skipped here, so the next save drops them
        // from the file.
        for (auto& [key, value] : parsed.items())
            if (value.is_number() || value.is_string()) values.emplace_back(key, value);
    } catch (const serial::SerialError& e) {
        // Keep the broken file for a look later; the next save writes a fresh one.
        std::error_code ec;
        // The error_code overload keeps a failed rename from throwing out of the constructor.
        std::filesystem::rename(_path, _path + ".bad", ec);
        Debug::LogErrorFormat("PlayerPrefs: {}; kept aside as {}.bad, using defaults", e.what(), FileName);
        _values = nlohmann::ordered_json::object();
    }
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_number_integer()) return defaultValue;
    // Read as int64_t, 18446744073709551615 would wrap to -1 and pass the range check, so unsigned
    // values are tested in their own type.
    if (it->is_number_unsigned()) {
        auto v = it->get<uint64_t>();
        return std::in_range<int>(v) ? static_cast<int>(v) : defaultValue;
    }
    auto v = it->get<int64_t>();
    return std::in_range<int>(v) ? static_cast<int>(v) : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    // A whole number does not count as a float: after SetInt(key, 5) this returns the default.
    if (it == _values.end() || !it->is_number_float()) return defaultValue;
    float value = 0;
    return serial::detail::JsonNumberToFloat(*it, value) ? value : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    // JSON has no form for NaN or infinity; a refused value leaves the key's old one in place.
    if (!std::isfinite(value)) {
        Debug::LogErrorFormat("PlayerPrefs: '{}' not set: {} cannot be saved", key, value);
        return;
    }
    Set(key, serial::detail::FloatToJsonNumber(value));
}

void PlayerPrefs::SetString(const std::string& key, std::string value) {
    Set(key, std::move(value));
}

void PlayerPrefs::Set(const std::string& key, nlohmann::ordered_json value) {
    // Replaces a value of any kind, so a key can turn from an int into a string.
    _values[key] = std::move(value);
    _dirty = true;
}

bool PlayerPrefs::HasKey(const std::string& key) const {
    return _values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (_values.erase(key) > 0) _dirty = true;
}

void PlayerPrefs::DeleteAll() {
    // Must come before the reset below, which would hide that there was anything to delete.
    if (!_values.empty()) _dirty = true;
    _values = nlohmann::ordered_json::object();
}

bool PlayerPrefs::Save() {
    // True here means nothing was left to write, not that a file exists.
    if (!_dirty || _path.empty()) return true;
    std::string error;
    if (!WriteFileAtomically(_path, serial::DumpCompact(_values), error)) {
        Debug::LogErrorFormat("PlayerPrefs: {}", error);
        return false;
    }
    _dirty = false;
    return true;
}

}  // namespace engine::platform

// Building and reading the interface sound table.
#include "game/foundation/sound/sounds_library.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/audio/clip_library.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/serial/json_parse.h"

namespace game::foundation {

// Turns a JSON asset into a lookup from sound type to clip: LoadFile reads and parses the text,
// FromJson checks entries and resolves clip names, and the constructor builds the map. Loading is
// strict, so the first bad entry rejects the whole table, while GetClip tolerates gaps and returns
// null. _sounds keeps the list as given, duplicates included, and _data holds the first entry per
// type.
SoundsLibrary::SoundsLibrary(std::vector<SoundDataPair> sounds, std::string source)
    : _sounds(std::move(sounds)), _source(std::move(source)) {
    std::set<SoundType> duplicates;
    // emplace doesn't overwrite, which keeps the first clip. For a type listed three times, the
    // second entry is logged and the third is silent because duplicates already holds it.
    for (const auto& pair : _sounds)
        if (!_data.emplace(pair.Type, pair.Clip).second && duplicates.insert(pair.Type).second)
            engine::Debug::LogErrorFormat("{}: sound {} is listed more than once; the first entry is kept",
                                          _source, SoundTypeName(pair.Type));
}

engine::audio::AudioClipPtr SoundsLibrary::GetClip(SoundType type) const {
    auto it = _data.find(type);
    // A pair built with a null clip is treated like a missing type.
    if (it != _data.end() && it->second) return it->second;
    if (_reported.insert(type).second)
        engine::Debug::LogErrorFormat("{}: no clip for sound {}; it plays nothing", _source,
                                      SoundTypeName(type));
    return nullptr;
}

std::shared_ptr<SoundsLibrary> SoundsLibrary::FromJson(const nlohmann::json& json, const std::string& source,
                                                       const engine::audio::ClipLibrary& clips,
                                                       std::string& error) {
    // Returns a plain nullptr, which converts to an empty shared_ptr, so each check can fill error
    // and leave in one statement.
    auto fail = [&](const std::string& why) {
        error = fmt::format("{}: {}", source, why);
        return nullptr;
    };
    // The order matters: operator[] on a const JSON object requires the key to exist, so contains
    // has to be tested first.
    if (!json.is_object() || !json.contains("_sounds") || !json["_sounds"].is_array())
        return fail("expected an object with a \"_sounds\" array");
    std::vector<SoundDataPair> pairs;
    const auto& list = json["_sounds"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        std::string where = fmt::format("entry {}", i);
        if (!entry.is_object()) return fail(where + " is not an object");
        // Rejecting unknown keys catches misspellings; a lowercase "type" would otherwise be
        // ignored and the entry would become a ButtonClick.
        for (const auto& item : entry.items())
            if (item.key() != "Type" && item.key() != "Clip")
                return fail(fmt::format("{} has an unknown key \"{}\"", where, item.key()));
        SoundDataPair pair;
        // An entry without Type keeps the pair's default, ButtonClick.
        if (entry.contains("Type")) {
            const auto& type = entry["Type"];
            bool known = false;
            if (type.is_string()) {
                known = ParseSoundType(type.get<std::string>(), pair.Type);
            } else if (type.is_number_integer()) {
                // Compared in 64 bits, so 4294967306 is refused instead of being cut down to 10
                // and read as ButtonClick. 20 means ScreenShow, while 25 matches nothing and 20.0
                // isn't an integer, so both are refused.
                auto n = type.get<int64_t>();
                for (SoundType t : kSoundTypes)
                    if (static_cast<int64_t>(t) == n) {
                        pair.Type = t;
                        known = true;
                    }
            }
            if (!known) return fail(fmt::format("{} has an unknown Type {}", where, type.dump()));
        }
        if (!entry.contains("Clip") || !entry["Clip"].is_string())
            return fail(where + " needs a \"Clip\" name");
        std::string clip = entry["Clip"].get<std::string>();
        // Resolving the name now makes a wrong clip fail at load rather than at the first play.
        pair.Clip = clips.Get(clip);
        if (!pair.Clip)
            return fail(fmt::format("{} names the clip \"{}\", which does not exist", where, clip));
        pairs.push_back(std::move(pair));
    }
    return std::make_shared<SoundsLibrary>(std::move(pairs), source);
}

std::shared_ptr<SoundsLibrary> SoundsLibrary::LoadFile(const std::string& path,
                                                       const engine::audio::ClipLibrary& clips,
                                                       std::string& error) {
    std::string text, why;
    if (!engine::platform::ReadWholeFile(path, text, why)) {
        error = fmt::format("{}: cannot be opened", path);
        return nullptr;
    }
    nlohmann::json json;
    if (!engine::serial::TryParseJsonAs(text, path, json, error)) return nullptr;
    return FromJson(json, path, clips, error);
}

}  // namespace game::foundation

// The table of interface sounds: one clip per sound type, read from a data asset.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/foundation/sound/sound_type.h"

namespace engine::audio {
class ClipLibrary;
}

namespace game::foundation {

struct SoundDataPair {
    SoundType Type = SoundType::ButtonClick;
    engine::audio::AudioClipPtr Clip;
};

// A type listed twice keeps its first clip and is logged once when the table is made; a type without a
// clip is logged once on its first lookup and plays nothing, so bad data never stops the caller.
class SoundsLibrary {
public:
    SoundsLibrary() = default;
    // source names where the pairs came from (a file) in the log lines.
    explicit SoundsLibrary(std::vector<SoundDataPair> sounds, std::string source = "SoundsLibrary");

    // The clip of the type, or null (logged the first time) when the table has none.
    engine::audio::AudioClipPtr GetClip(SoundType type) const;
    const std::vector<SoundDataPair>& Sounds() const { return _sounds; }

    // {"_sounds": [{"Type": "ButtonClick", "Clip": "ButtonClick"}, ...]}: Type is a sound type's name or
    // number, Clip the name of a clip in clips. On bad data returns null with the reason in error,
    // naming source (the file) and the entry.
    static std::shared_ptr<SoundsLibrary> FromJson(const nlohmann::json& json, const std::string& source,
                                                   const engine::audio::ClipLibrary& clips,
                                                   std::string& error);
    static std::shared_ptr<SoundsLibrary> LoadFile(const std::string& path,
                                                   const engine::audio::ClipLibrary& clips,
                                                   std::string& error);

private:
    std::vector<SoundDataPair> _sounds;
    std::string _source;
    std::map<SoundType, engine::audio::AudioClipPtr> _data;
    mutable std::set<SoundType> _reported;
};

}  // namespace game::foundation

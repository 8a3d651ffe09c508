// The engine's registry of clips by name, filled at start-up from the synthesised sound definitions.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

namespace engine::audio {

struct SynthConfig;

class ClipLibrary final : public EngineService {
public:
    // Replaces a clip of the same name.
    void Add(AudioClipPtr clip);
    // The clip, or null when there is none of that name.
    AudioClipPtr Get(const std::string& name) const;
    bool Contains(const std::string& name) const { return _clips.count(name) != 0; }
    std::vector<std::string> Names() const;
    size_t Size() const { return _clips.size(); }

    // Adds every entry of the definitions; each clip synthesises its samples when first played.
    void AddSynthesised(const SynthConfig& config);
    // Reads a definitions file and synthesises it; on bad data adds nothing and returns false with the
    // reason (naming the file and the entry) in error.
    bool LoadSynthFile(const std::string& path, std::string& error);

private:
    std::map<std::string, AudioClipPtr> _clips;
};

}  // namespace engine::audio

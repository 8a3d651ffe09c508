// The engine's registry of clips by name.
#include "engine/audio/clip_library.h"

#include "engine/audio/synth.h"
#include "engine/audio/synth_config.h"

namespace engine::audio {

// Maps names to shared clips, filled by hand or from synth definitions; a replaced clip lives on
// while a source still holds it.
void ClipLibrary::Add(AudioClipPtr clip) {
    if (!clip) return;
    // std::move is only a cast, so clip is still intact when its name is read for the key.
    _clips[clip->Name()] = std::move(clip);
}

AudioClipPtr ClipLibrary::Get(const std::string& name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> out;
    for (auto& [name, clip] : _clips) out.push_back(name);
    return out;
}

void ClipLibrary::AddSynthesised(const SynthConfig& config) {
    for (auto& [name, tone] : config.sounds) Add(Synth::DeferredTone(name, tone, config.sampleRate));
    // Music is added after the sounds, so it replaces a sound clip of the same name.
    for (auto& [name, music] : config.music) Add(Synth::DeferredMusic(name, music, config.sampleRate));
}

bool ClipLibrary::LoadSynthFile(const std::string& path, std::string& error) {
    SynthConfig config;
    // Returns before _clips is touched, so a failed load keeps the existing clips.
    if (!SynthConfig::LoadFile(path, config, error)) return false;
    AddSynthesised(config);
    return true;
}

}  // namespace engine::audio

// A backend without a device that remembers what was played.
#include "engine/audio/null_audio_backend.h"

#include "engine/core/engine.h"

namespace engine::audio {

// Keeps a log of starts and a map of live voices in place of real output; a voice stays in the map
// until Stop, however long its clip is.
VoiceId NullAudioBackend::Start(const AudioClipPtr& clip, const VoiceParams& params, double offset) {
    if (!clip) return 0;
    double now = Engine::HasCurrent() ? Engine::Current().GetTime().unscaledElapsed : 0.0;
    _played.push_back({clip->Name(), params.gain, params.pitch, params.loop, offset, now});
    // Counting starts at 1, which leaves 0 to mean no voice.
    VoiceId id = ++_next;
    _voices[id] = Voice{clip->Name(), params, false};
    return id;
}

void NullAudioBackend::Update(VoiceId voice, const VoiceParams& params) {
    auto it = _voices.find(voice);
    // Only the live voice changes; the play record keeps the gain and pitch from the start.
    if (it != _voices.end()) it->second.params = params;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = _voices.find(voice);
    if (it != _voices.end()) it->second.paused = paused;
}

void NullAudioBackend::Stop(VoiceId voice) {
    // Erasing an unknown id does nothing.
    _voices.erase(voice);
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

}  // namespace engine::audio

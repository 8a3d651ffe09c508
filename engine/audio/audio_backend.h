// The seam between the engine's sources and a sound device: voices started, changed, paused and stopped.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

// 0 is never a voice.
using VoiceId = uint32_t;

// What a voice sounds like right now: gain and pitch already include the source's mixer chain.
struct VoiceParams {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
};

// The engine keeps time itself (see AudioSystem); a backend only renders. Backends never throw.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual std::string Name() const = 0;
    // Starts the clip at offset seconds into it. Returns 0 when the voice cannot be started (no free
    // device source); the engine then keeps the sound's time silently.
    virtual VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params, double offset) = 0;
    virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Stop(VoiceId voice) = 0;
};

}  // namespace engine::audio

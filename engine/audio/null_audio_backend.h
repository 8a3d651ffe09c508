// A backend without a device that remembers what was played, for headless runs and tests.
#pragma once

#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine::audio {

class NullAudioBackend final : public IAudioBackend {
public:
    // One line per Start, in order.
    struct PlayRecord {
        std::string clip;
        float gain;
        float pitch;
        bool loop;
        double offset;
        double startTime;  // unscaled engine seconds when started (0 without an engine)
    };
    // A voice that has not been stopped, with its latest parameters.
    struct Voice {
        std::string clip;
        VoiceParams params;
        bool paused = false;
    };

    std::string Name() const override { return "null"; }
    VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params, double offset) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;

    const std::vector<PlayRecord>& Played() const { return _played; }
    const std::map<VoiceId, Voice>& Voices() const { return _voices; }
    // The live voice, or null.
    const Voice* Find(VoiceId voice) const;
    void ClearPlayed() { _played.clear(); }

private:
    VoiceId _next = 0;
    std::vector<PlayRecord> _played;
    std::map<VoiceId, Voice> _voices;
};

}  // namespace engine::audio

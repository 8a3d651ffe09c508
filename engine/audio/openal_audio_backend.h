// Plays voices on an OpenAL device: clips uploaded once as buffers, device sources pooled and reused.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine::audio {

class OpenALAudioBackend final : public IAudioBackend {
public:
    // Most device sources alive at once; a voice beyond them is kept silent.
    static constexpr size_t kMaxSources = 32;

    // Opens the default device; when it cannot be opened and no driver was chosen in the environment,
    // OpenAL's null output (ALSOFT_DRIVERS=null). Null when neither opens, with the reason in note;
    // note also tells when the null output was taken.
    static std::unique_ptr<OpenALAudioBackend> Open(std::string& note);
    // Open, with the note logged: an info line when a device opened, else one warning that the game runs
    // silent (and null is returned).
    static std::unique_ptr<OpenALAudioBackend> OpenOrSilent();
    ~OpenALAudioBackend() override;

    std::string Name() const override;
    VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params, double offset) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;

    // Device sources created so far (the pool's size), those free now, and clip buffers held.
    size_t SourceCount() const;
    size_t FreeSourceCount() const;
    size_t BufferCount() const;
    bool IsNullOutput() const;

    struct Impl;

private:
    explicit OpenALAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine::audio

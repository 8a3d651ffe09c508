// The engine's audio service: owns the backend and advances every playing source once per frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine::audio {

class AudioSource;
class NullAudioBackend;

class AudioSystem final : public EngineService {
public:
    // Starts on the null backend; the program installs a device with SetBackend (as it does the render
    // and input backends).
    AudioSystem();
    ~AudioSystem() override;

    IAudioBackend& Backend() { return *_backend; }
    // The backend as the recording null backend, or null when another one is in use.
    NullAudioBackend* Recorder();
    // Replaces the backend; sounds that play go on from where they are on the new one.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);

private:
    friend class AudioSource;
    void Track(AudioSource& source);
    void Update();

    std::unique_ptr<IAudioBackend> _backend;
    std::vector<Ref<AudioSource>> _playing;
    int _hook = 0;
};

}  // namespace engine::audio

// The engine's audio service.
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"

namespace engine::audio {

// Owns the audio backend and drives the sources that have voices. A source enters _playing through
// Track when it starts a voice, and the engine hook runs Update, which drops it once Advance finds
// no voice left.
AudioSystem::AudioSystem() : _backend(std::make_unique<NullAudioBackend>()) {
    _hook = Engine::Current().AddHook(HookSlots::AudioSources, [this] { Update(); });
}

AudioSystem::~AudioSystem() {
    // The hook captures this, so it must not stay registered after the service is gone.
    if (Engine::HasCurrent()) Engine::Current().RemoveHook(_hook);
}

NullAudioBackend* AudioSystem::Recorder() {
    return dynamic_cast<NullAudioBackend*>(_backend.get());
}

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    // Keeps the previous backend alive until every listed source has restarted its voices on the
    // new one.
    auto old = std::move(_backend);
    _backend = std::move(backend);
    for (auto& ref : _playing)
        if (auto* s = ref.Get()) s->Rebind(*_backend);
}

void AudioSystem::Track(AudioSource& source) {
    // The flag keeps a source with several voices in the list once, so it advances once per
    // update.
    if (source._tracked) return;
    source._tracked = true;
    _playing.emplace_back(&source);
}

void AudioSystem::Update() {
    double dt = Time::UnscaledDeltaTime();
    int frame = Time::FrameCount();
    // Advance never starts a voice, so the list does not grow under the loop.
    std::erase_if(_playing, [&](const Ref<AudioSource>& ref) {
        AudioSource* s = ref.Get();
        if (!s) return true;
        if (s->Advance(dt, frame)) return false;
        // Cleared on removal so that the next StartVoice can list the source again.
        s->_tracked = false;
        return true;
    });
}

}  // namespace engine::audio

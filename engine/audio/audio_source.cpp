// A component that plays clips through a mixer group.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine::audio {

// Runs the voices of one source: an optional main voice and a list of one-shots, each with its own
// position and backend id. Play and PlayOneShot go through StartVoice, which starts the sound on
// the backend and registers the source with the audio system. The system then calls Advance once
// per update, which moves positions, ends finished voices and sends current gain and pitch to the
// backend. The backend never reports an end here; the position alone decides it. The pause flag
// covers the whole source.
AudioSource::AudioSource() : _system(&Engine::Current().Service<AudioSystem>()) {}

AudioSource::~AudioSource() {
    if (_main) StopVoice(*_main);
    for (auto& v : _oneShots) StopVoice(v);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == _clip) return;
    if (_main) {
        StopVoice(*_main);
        _main.reset();
    }
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = (volume == volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::SetPitch(float pitch) {
    // At pitch 0, which NaN and negative values also become, positions stand still and a voice
    // does not finish by itself.
    _pitch = (pitch > 0) ? pitch : 0.0f;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Debug::LogWarningFormat("AudioSource on '{}' is not active; Play is ignored", GetGameObject().Name());
        return;
    }
    if (_main) {
        StopVoice(*_main);
        _main.reset();
    }
    // Play lifts a pause for the whole source, even without a clip to start. The main voice is
    // already gone, so only the one-shots need resuming.
    if (_paused) {
        _paused = false;
        for (auto& v : _oneShots) _system->Backend().SetPaused(v.id, false);
    }
    if (!_clip || _clip->Samples() == 0) return;
    _main = StartVoice(_clip, 1.0f, _loop, 0.0);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarningFormat("AudioSource on '{}': PlayOneShot without a clip", GetGameObject().Name());
        return;
    }
    if (!IsActiveAndEnabled()) {
        Debug::LogWarningFormat("AudioSource on '{}' is not active; PlayOneShot is ignored",
                                GetGameObject().Name());
        return;
    }
    if (clip->Samples() == 0) return;
    // There is no upper limit, so a scale of 2 doubles the gain; NaN and negative scales give
    // silence.
    float scale = (volumeScale > 0) ? volumeScale : 0.0f;
    _oneShots.push_back(StartVoice(clip, scale, false, 0.0));
    // A one-shot started during a pause is held at once, and waits with the others for UnPause or
    // Play.
    if (_paused) _system->Backend().SetPaused(_oneShots.back().id, true);
}

void AudioSource::Stop() {
    if (_main) StopVoice(*_main);
    _main.reset();
    for (auto& v : _oneShots) StopVoice(v);
    _oneShots.clear();
    _paused = false;
}

void AudioSource::Pause() {
    if (_paused) return;
    _paused = true;
    if (_main) _system->Backend().SetPaused(_main->id, true);
    for (auto& v : _oneShots) _system->Backend().SetPaused(v.id, true);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    if (_main) _system->Backend().SetPaused(_main->id, false);
    for (auto& v : _oneShots) _system->Backend().SetPaused(v.id, false);
}

bool AudioSource::IsPlaying() const {
    return !_paused && (_main || !_oneShots.empty());
}

void AudioSource::SetTime(double seconds) {
    if (!_main) return;
    double length = _main->clip->Length();
    // NaN and negative times go to 0. A time past the end becomes the length, so the next unpaused
    // Advance ends the voice or wraps a loop.
    double t = (seconds > 0) ? std::min(seconds, length) : 0.0;
    StopVoice(*_main);
    _main->position = t;
    // Seeking is a stop and a fresh start, so the voice gets a new id and a pause has to be
    // applied again.
    _main->id = _system->Backend().Start(_main->clip, ParamsFor(*_main), t);
    if (_paused) _system->Backend().SetPaused(_main->id, true);
}

float AudioSource::EffectiveGain() const {
    return _volume * (_group ? _group->EffectiveGain() : 1.0f);
}

float AudioSource::EffectivePitch() const {
    return _pitch * (_group ? _group->EffectivePitch() : 1.0f);
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

AudioSource::Voice AudioSource::StartVoice(const AudioClipPtr& clip, float volumeScale, bool loop,
                                           double offset) {
    Voice v;
    v.clip = clip;
    v.volumeScale = volumeScale;
    v.loop = loop;
    v.position = offset;
    // Advance compares this with the current frame to skip the first step. The name is qualified
    // because plain Time means the member function here.
    v.startFrame = engine::Time::FrameCount();
    v.id = _system->Backend().Start(clip, ParamsFor(v), offset);
    _system->Track(*this);
    return v;
}

VoiceParams AudioSource::ParamsFor(const Voice& v) const {
    // With volume 0.5, a group at -20 dB and a scale of 0.5, the gain is 0.5 x 0.1 x 0.5 = 0.025.
    return VoiceParams{EffectiveGain() * v.volumeScale, EffectivePitch(), v.loop};
}

void AudioSource::StopVoice(Voice& v) {
    if (v.id) _system->Backend().Stop(v.id);
    // Id 0 means no backend voice, so stopping twice does nothing.
    v.id = 0;
}

bool AudioSource::Advance(double dt, int frame) {
    // Copied each frame so that SetLoop also affects a main voice that is already playing.
    if (_main) _main->loop = _loop;
    auto step = [&](Voice& v) {  // false when the voice has finished
        // A paused voice counts as unfinished, which keeps the source in the system's list.
        if (_paused) return true;
        if (v.startFrame != frame) v.position += dt * EffectivePitch();
        double length = v.clip->Length();
        if (v.position >= length) {
            if (!v.loop) {
                StopVoice(v);
                return false;
            }
            // Keeps the overshoot: 2.5 seconds in a 1 second loop becomes 0.5. The length is not
            // zero, because clips without samples are turned away before StartVoice.
            v.position = std::fmod(v.position, length);
        }
        if (v.id) _system->Backend().Update(v.id, ParamsFor(v));
        return true;
    };
    if (_main && !step(*_main)) _main.reset();
    std::erase_if(_oneShots, [&](Voice& v) { return !step(v); });
    return _main || !_oneShots.empty();
}

void AudioSource::Rebind(IAudioBackend& backend) {
    auto restart = [&](Voice& v) {
        // The old id belongs to the previous backend and is overwritten without a Stop.
        v.id = backend.Start(v.clip, ParamsFor(v), v.position);
        if (_paused) backend.SetPaused(v.id, true);
    };
    if (_main) restart(*_main);
    for (auto& v : _oneShots) restart(v);
}

}  // namespace engine::audio

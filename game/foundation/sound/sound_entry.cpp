// Playing, fading and stopping a world object's sound.
#include "game/foundation/sound/sound_entry.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"

namespace game::foundation {

using engine::audio::AudioSource;

// Drives one audio source through a handle, with _volumeTween as the state Play and Stop share.
// Both drop the running fade first, so that an earlier fade doesn't work against the new request.
// PrePlay comes before everything else in Play, which lets RandomSoundEntry swap the clip before
// the source starts.
void SoundEntry::Awake() {
    // A source assigned earlier is kept as it is, its own play-on-awake setting included.
    if (!_audioSource) Reset();
}

void SoundEntry::Reset() {
    _audioSource = GetComponent<AudioSource>();
    if (AudioSource* source = _audioSource.Get()) source->SetPlayOnAwake(false);
}

void SoundEntry::OnEnable() {
    if (_playOnAwake) Play(_defaultVolume);
}

void SoundEntry::Play(float volume) {
    PrePlay();
    KillFade();
    AudioSource* source = _audioSource.Get();
    if (!source) {
        engine::Debug::LogWarningFormat("SoundEntry on {}: no audio source to play", GetGameObject().Name());
        return;
    }
    source->SetVolume(volume);
    if (_useRandomPitch) {
        // Sorting the ends accepts a reversed range: Min 1.2 and Max 0.8 still give lo 0.8 and hi
        // 1.2.
        float lo = std::min(_pitchValue.Min, _pitchValue.Max),
              hi = std::max(_pitchValue.Min, _pitchValue.Max);
        // Clamped so that float rounding never lands just outside the range.
        source->SetPitch(std::clamp(engine::Random::Range(lo, hi), lo, hi));
    }
    // One-shot is tested first, so it wins over fade mode when both are set.
    if (_playOneShot) {
        source->PlayOneShot(source->Clip());
    } else if (!_useVolumeLerp) {
        source->Play();
    } else {
        // Replaces the volume set above so the fade starts from silence; a source already playing
        // keeps its position but drops to 0 first.
        source->SetVolume(0);
        // A fade alone would only be heard on a source that already plays.
        if (!source->IsPlaying()) source->Play();
        _volumeTween = FadeTo(volume, _fadeOutTime);
    }
}

void SoundEntry::Stop() {
    KillFade();
    AudioSource* source = _audioSource.Get();
    if (!source) return;
    if (!_useVolumeLerp) {
        source->Stop();
        return;
    }
    // The callback holds a handle rather than the pointer, since the source may be destroyed
    // before the fade ends.
    engine::Ref<AudioSource> ref(source);
    _volumeTween = FadeTo(0, _fadeInTime).OnComplete([ref] {
        if (AudioSource* s = ref.Get()) s->Stop();
    });
}

double SoundEntry::Duration() const {
    AudioSource* source = _audioSource.Get();
    return source ? source->Length() : 0.0;
}

void SoundEntry::KillFade() {
    _volumeTween.Kill();
    _volumeTween = {};
}

engine::tween::Tween SoundEntry::FadeTo(float volume, float seconds) {
    engine::Ref<AudioSource> ref = _audioSource;
    // The start comes from a getter, not a fixed number, so a Stop during a fade up at 0.4 goes
    // down from 0.4.
    return engine::tween::Tweens::To<float>([ref] { return ref ? ref->Volume() : 0.0f; },
                                            [ref](float v) {
                                                if (AudioSource* s = ref.Get()) s->SetVolume(v);
                                            },
                                            volume, seconds)
        .SetTarget(*this);
}

void RandomSoundEntry::PrePlay() {
    if (_randoms.empty()) return;
    AudioSource* source = GetAudioSource();
    if (!source) return;
    // The upper bound is exclusive, so three clips give index 0, 1 or 2.
    int i = engine::Random::Range(0, static_cast<int>(_randoms.size()));
    source->SetClip(_randoms[static_cast<size_t>(i)]);
}

}  // namespace game::foundation

// A sound of a world object: plays its audio source at a volume, as a one-shot, with a random pitch or a
// fade.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/foundation/float_min_max.h"

namespace game::foundation {

class SoundEntry : public engine::Component {
public:
    // Takes the audio source of its own object when none was given (switching the source's own
    // play-on-awake off, so only this entry decides when it sounds).
    void Awake() override;
    void OnEnable() override;

    // Takes the audio source of its own object and switches its play-on-awake off.
    void Reset();

    void Play() { Play(_defaultVolume); }
    // Kills a running fade, sets the volume and, when asked for, a random pitch; then plays the clip as
    // a one-shot, restarts the source, or (fade mode) starts it if idle and fades the volume up from 0.
    void Play(float volume);
    // Kills a running fade; stops at once, or (fade mode) fades to 0 and stops when the fade is over.
    void Stop();
    // Seconds of the source's current clip (0 without one).
    double Duration() const;

    engine::audio::AudioSource* GetAudioSource() const { return _audioSource.Get(); }
    void SetAudioSource(engine::audio::AudioSource* source) { _audioSource = source; }
    float DefaultVolume() const { return _defaultVolume; }
    void SetDefaultVolume(float volume) { _defaultVolume = volume; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    bool PlayOneShot() const { return _playOneShot; }
    void SetPlayOneShot(bool oneShot) { _playOneShot = oneShot; }
    bool UseVolumeLerp() const { return _useVolumeLerp; }
    void SetUseVolumeLerp(bool use) { _useVolumeLerp = use; }
    // Seconds of the fade up on Play.
    float FadeOutTime() const { return _fadeOutTime; }
    void SetFadeOutTime(float seconds) { _fadeOutTime = seconds; }
    // Seconds of the fade down on Stop.
    float FadeInTime() const { return _fadeInTime; }
    void SetFadeInTime(float seconds) { _fadeInTime = seconds; }
    bool UseRandomPitch() const { return _useRandomPitch; }
    void SetUseRandomPitch(bool use) { _useRandomPitch = use; }
    // Closed range of the random pitch.
    FloatMinMax PitchValue() const { return _pitchValue; }
    void SetPitchValue(FloatMinMax range) { _pitchValue = range; }

    // The running fade (an empty or finished handle when none).
    const engine::tween::Tween& VolumeTween() const { return _volumeTween; }

protected:
    // Runs first in every Play.
    virtual void PrePlay() {}

private:
    void KillFade();
    engine::tween::Tween FadeTo(float volume, float seconds);

    engine::Ref<engine::audio::AudioSource> _audioSource;
    float _defaultVolume = 1;
    bool _playOnAwake = false;
    bool _playOneShot = false;
    bool _useVolumeLerp = false;
    float _fadeOutTime = 1;
    float _fadeInTime = 1;
    bool _useRandomPitch = false;
    FloatMinMax _pitchValue{0.8f, 1.2f};
    engine::tween::Tween _volumeTween;
};

// Picks one of its clips at random for every play.
class RandomSoundEntry : public SoundEntry {
public:
    const std::vector<engine::audio::AudioClipPtr>& Randoms() const { return _randoms; }
    void SetRandoms(std::vector<engine::audio::AudioClipPtr> clips) { _randoms = std::move(clips); }

protected:
    // An empty list leaves the source's clip as it is.
    void PrePlay() override;

private:
    std::vector<engine::audio::AudioClipPtr> _randoms;
};

}  // namespace game::foundation

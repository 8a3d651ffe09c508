// A component that plays clips through a mixer group: one main voice plus overlapping one-shots.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace engine::audio {

class AudioSystem;

// Play time is kept by the engine on the unscaled clock times the effective pitch, so every backend (the
// null one included) agrees on when a clip has finished. A voice started during a frame's Update first
// advances in the next frame.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClipPtr& Clip() const { return _clip; }
    // Changing the clip stops the main voice.
    void SetClip(AudioClipPtr clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);  // at least 0
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Play the clip each time the component becomes enabled.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _group = std::move(group); }

    // Starts the clip from its beginning (restarting it when it plays); one-shots go on.
    void Play();
    // Plays a clip over whatever plays, at Volume() × volumeScale, never looping.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Stops the main voice and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // A voice sounds (main or one-shot) and the source is not paused.
    bool IsPlaying() const;
    bool IsPaused() const { return _paused; }

    // Position of the main voice in the clip, in seconds (0 when it does not play).
    double Time() const { return _main ? _main->position : 0.0; }
    void SetTime(double seconds);
    // Clip length in seconds (0 without a clip).
    double Length() const { return _clip ? _clip->Length() : 0.0; }

    // Volume × the output group's gain chain, and pitch × the group's pitch chain.
    float EffectiveGain() const;
    float EffectivePitch() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct Voice {
        AudioClipPtr clip;
        VoiceId id = 0;
        double position = 0;
        float volumeScale = 1;
        bool loop = false;
        int startFrame = -1;
    };
    // Advances every voice by dt unscaled seconds, ends finished ones and pushes gain and pitch to the
    // backend. False when no voice is left.
    bool Advance(double dt, int frame);
    // Starts every voice again on a new backend at its current position.
    void Rebind(IAudioBackend& backend);
    Voice StartVoice(const AudioClipPtr& clip, float volumeScale, bool loop, double offset);
    VoiceParams ParamsFor(const Voice& v) const;
    void StopVoice(Voice& v);

    AudioSystem* _system;  // engine services outlive every component
    AudioClipPtr _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _playOnAwake = true;
    bool _paused = false;
    bool _tracked = false;  // in the system's list of playing sources
    std::shared_ptr<AudioMixerGroup> _group;
    std::optional<Voice> _main;
    std::vector<Voice> _oneShots;
};

}  // namespace engine::audio

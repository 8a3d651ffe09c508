// The background music: a menu track and a game track on one looping source, each faded in from silence.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace game::play {

// The music switch of the settings acts on the mixer's music group, not here. The object is kept across
// scene loads and is the Instance; a later one destroys its own object, so the music never doubles.
class GameMusic : public engine::Component {
public:
    void Awake() override;

    static GameMusic* Instance() { return _instance.Get(); }

    // Takes (or adds) the audio source of its own object, with play-on-awake off and looping on.
    void Reset();

    void OnMainMenuOpened();
    void OnGameStarted();
    // Restarts the current clip at volume 0 and fades it to MaxVolume() over TransitionTime() seconds
    // of game time.
    void Play();
    // At once, or after fading to 0 over TransitionTime().
    void Stop(bool immediately);

    engine::audio::AudioSource* GetAudioSource() const { return _audioSource.Get(); }
    void SetAudioSource(engine::audio::AudioSource* source) { _audioSource = source; }
    const engine::audio::AudioClipPtr& MainMenuMusic() const { return _mainMenuMusic; }
    void SetMainMenuMusic(engine::audio::AudioClipPtr clip) { _mainMenuMusic = std::move(clip); }
    const engine::audio::AudioClipPtr& GameplayMusic() const { return _gameplayMusic; }
    void SetGameplayMusic(engine::audio::AudioClipPtr clip) { _gameplayMusic = std::move(clip); }
    float TransitionTime() const { return _transitionTime; }
    void SetTransitionTime(float seconds) { _transitionTime = seconds; }
    float MaxVolume() const { return _maxVolume; }
    void SetMaxVolume(float volume) { _maxVolume = volume; }

private:
    void PlayClip(const engine::audio::AudioClipPtr& clip);
    engine::tween::Tween FadeTo(float volume);

    engine::Ref<engine::audio::AudioSource> _audioSource;
    engine::audio::AudioClipPtr _mainMenuMusic;
    engine::audio::AudioClipPtr _gameplayMusic;
    float _transitionTime = 1;
    float _maxVolume = 0.5f;
    engine::tween::Tween _fade;

    static engine::Ref<GameMusic> _instance;
};

}  // namespace game::play

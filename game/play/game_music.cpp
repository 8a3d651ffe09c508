// Switching and fading the background music.
#include "game/play/game_music.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace game::play {

using engine::audio::AudioSource;

// Keeps one music object across scene loads and switches its single audio source between two
// tracks. A switch sets the clip, then restarts the source from silence and lets a tween raise the
// volume; a gradual stop lowers the volume and halts the source at the end. Both share one fade
// handle, and each kills the running fade before starting its own, so two tweens never pull at the
// volume together.
engine::Ref<GameMusic> GameMusic::_instance;

void GameMusic::Awake() {
    // One music for the game: a scene that brings another (loaded again, say) would play over the first.
    if (GameMusic* existing = _instance.Get();
        existing && existing != this && !existing->IsDestroyRequested()) {
        // Returning here leaves _instance on the first object. An instance already marked for
        // destruction does not count, so a newcomer takes its place.
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    _instance = this;
    engine::Engine::Current().Scenes().DontDestroyOnLoad(GetGameObject());
    // A source assigned before Awake is kept with its own settings.
    if (!_audioSource) Reset();
}

void GameMusic::Reset() {
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) source = GetGameObject().AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(true);
    _audioSource = source;
}

void GameMusic::OnMainMenuOpened() {
    PlayClip(_mainMenuMusic);
}

void GameMusic::OnGameStarted() {
    PlayClip(_gameplayMusic);
}

void GameMusic::PlayClip(const engine::audio::AudioClipPtr& clip) {
    if (AudioSource* source = _audioSource.Get()) source->SetClip(clip);
    Play();
}

void GameMusic::Play() {
    AudioSource* source = _audioSource.Get();
    if (!source) {
        engine::Debug::LogWarning("GameMusic: no audio source to play");
        return;
    }
    // A fade still running (a Stop's fade would stop the new track when it ends) gives way.
    _fade.Kill();
    source->Stop();
    // Silence comes before playing, or the new track would begin at the volume the old one had
    // reached.
    source->SetVolume(0);
    source->Play();
    _fade = FadeTo(_maxVolume);
}

void GameMusic::Stop(bool immediately) {
    _fade.Kill();
    _fade = {};
    AudioSource* source = _audioSource.Get();
    if (!source) return;
    if (immediately) {
        source->Stop();
        return;
    }
    // The callback outlives this call, so it holds a reference it can check instead of a raw
    // pointer.
    engine::Ref<AudioSource> ref(source);
    _fade = FadeTo(0).OnComplete([ref] {
        if (AudioSource* s = ref.Get()) s->Stop();
    });
}

engine::tween::Tween GameMusic::FadeTo(float volume) {
    engine::Ref<AudioSource> ref = _audioSource;
    // The fade starts from the current volume and takes the whole _transitionTime whatever the
    // distance: a stop at 0.2 still needs the full default second to reach 0.
    return engine::tween::Tweens::To<float>([ref] { return ref ? ref->Volume() : 0.0f; },
                                            [ref](float v) {
                                                if (AudioSource* s = ref.Get()) s->SetVolume(v);
                                            },
                                            volume, _transitionTime)
        .SetTarget(*this);
}

}  // namespace game::play

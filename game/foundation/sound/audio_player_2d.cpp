// Choosing a pooled source for an interface sound.
#include "game/foundation/sound/audio_player_2d.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game::foundation {

// Sends static Play calls to the pool of the player that woke last, found through a static handle
// that reads as null once that player is gone. Awake publishes the instance and its library
// together.
engine::Ref<AudioPlayer2D> AudioPlayer2D::_instance;
std::shared_ptr<SoundsLibrary> AudioPlayer2D::_sharedLibrary;

void AudioPlayer2D::Awake() {
    _sharedLibrary = _library;
    _instance = this;
    engine::Engine::Current().Scenes().DontDestroyOnLoad(GetGameObject());
}

void AudioPlayer2D::SetLibrary(std::shared_ptr<SoundsLibrary> library) {
    _library = std::move(library);
    // A player that is no longer the instance changes just its own library, leaving the shared one
    // alone.
    if (_instance.Get() == this) _sharedLibrary = _library;
}

void AudioPlayer2D::Play(const engine::audio::AudioClipPtr& clip) {
    if (!clip) return;
    AudioPlayer2D* player = _instance.Get();
    if (!player) {
        engine::Debug::LogWarningFormat("AudioPlayer2D: no player for the sound {}", clip->Name());
        return;
    }
    engine::audio::AudioSource* chosen = nullptr;
    engine::audio::AudioSource* first = nullptr;
    for (const auto& ref : player->_pool) {
        engine::audio::AudioSource* source = ref.Get();
        if (!source) continue;
        // Remembered as the fallback: with live sources A and B both playing, chosen stays null
        // after the loop and A is cut off for the new clip.
        if (!first) first = source;
        if (!source->IsPlaying()) {
            chosen = source;
            break;
        }
    }
    if (!chosen) chosen = first;
    if (!chosen) {
        engine::Debug::LogWarningFormat("AudioPlayer2D: the pool has no source for the sound {}",
                                        clip->Name());
        return;
    }
    chosen->SetClip(clip);
    chosen->Play();
}

}  // namespace game::foundation

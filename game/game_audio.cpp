// Loading the sound data and creating the objects that play it.
#include "game/game_audio.h"

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/foundation/sound/audio_player_2d.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/foundation/sound/sound_entry.h"
#include "game/foundation/sound/sound_scaler.h"
#include "game/foundation/sound/sounds_library.h"
#include "game/play/game_music.h"

namespace game {

using engine::audio::AudioSource;

// Loads the mixer, clips and sound library, then builds the objects that play them. The order
// matters: Group looks in the mixer while sources are being set up, and both the library and the
// music take their clips from the clip library filled just before. A failed load is logged and
// remembered in the result, but the remaining steps still run. AddWorldSound later builds further
// sources from the same mixer and clip library.
bool GameAudio::Start(const std::string& assetsDir) {
    bool ok = true;
    std::string error;
    // The loaders share one error string, so it is emptied after logging to keep one failure's
    // text out of the next.
    auto fail = [&] {
        engine::Debug::LogError(error);
        ok = false;
        error.clear();
    };

    _mixer = engine::audio::AudioMixer::LoadFile(assetsDir + "/Audio/Mixer.json", error);
    if (!_mixer) fail();

    auto& clips = engine::Engine::Current().Service<engine::audio::ClipLibrary>();
    if (!clips.LoadSynthFile(assetsDir + "/Audio/Sounds.json", error)) fail();

    _library = foundation::SoundsLibrary::LoadFile(assetsDir + "/Audio/SoundsLibrary.json", clips, error);
    if (!_library) {
        fail();
        // An empty library stands in for the failed one, so the player and callers of Library()
        // get an object and not null.
        _library = std::make_shared<foundation::SoundsLibrary>();
    }

    auto* playerObject = engine::GameObject::Create("AudioPlayer2D");
    std::vector<engine::Ref<AudioSource>> pool;
    // The pool's sources all sit on the player's own object, and the player receives Refs to them.
    // Play-on-awake is off so that they wait for a request.
    for (int i = 0; i < kPoolSize; ++i) {
        auto* source = playerObject->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetOutputAudioMixerGroup(Group("UI"));
        pool.emplace_back(source);
    }
    auto* player = playerObject->AddComponent<foundation::AudioPlayer2D>();
    player->SetPool(std::move(pool));
    player->SetLibrary(_library);
    _player = player;

    auto* scaler = engine::GameObject::Create("SoundScaler")->AddComponent<foundation::SoundScaler>();
    // The mixer is null here if its file failed to load.
    scaler->SetMixer(_mixer);
    _scaler = scaler;

    auto* musicObject = engine::GameObject::Create("GameMusic");
    auto* musicSource = musicObject->AddComponent<AudioSource>();
    musicSource->SetPlayOnAwake(false);
    musicSource->SetOutputAudioMixerGroup(Group("Music"));
    auto* music = musicObject->AddComponent<play::GameMusic>();
    music->SetMainMenuMusic(clips.Get(foundation::SoundClips::MenuMusic));
    music->SetGameplayMusic(clips.Get(foundation::SoundClips::GameplayMusic));
    _music = music;
    // False means that at least one load failed; the player, scaler and music exist either way.
    return ok;
}

std::shared_ptr<engine::audio::AudioMixerGroup> GameAudio::Group(const std::string& name) const {
    // Without a mixer the answer is null, which the callers pass straight on to their sources as
    // the output group.
    return _mixer ? _mixer->FindGroup(name) : nullptr;
}

foundation::SoundEntry* GameAudio::AddWorldSound(engine::Transform& parent, const std::string& name,
                                                 const std::string& clip) const {
    auto* go = engine::GameObject::Create(name, &parent);
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetOutputAudioMixerGroup(Group("SFX"));
    source->SetClip(engine::Engine::Current().Service<engine::audio::ClipLibrary>().Get(clip));
    // The entry is added last, when the source on the same object already has its group and clip.
    return go->AddComponent<foundation::SoundEntry>();
}

}  // namespace game

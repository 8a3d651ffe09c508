// Building the sound objects of content templates.
#include "game/level/content_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "game/game_audio.h"

namespace game::level {

foundation::SoundEntry& AddContentSound(engine::GameObject& parent, const char* name, const char* clip) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent.GetTransform());
    auto* source = go->AddComponent<engine::audio::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(engine::Engine::Current().Service<engine::audio::ClipLibrary>().Get(clip));
    source->SetOutputAudioMixerGroup(GameAudio::Current().Group("SFX"));
    auto* entry = go->AddComponent<foundation::SoundEntry>();
    entry->SetAudioSource(source);
    return *entry;
}

}  // namespace game::level

// Start-up of the game's sound: the mixer, the synthesised clips, the interface sound player and the music.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

namespace foundation {
class AudioPlayer2D;
class SoundEntry;
class SoundScaler;
class SoundsLibrary;
}  // namespace foundation
namespace play {
class GameMusic;
}

// Per engine. World sounds play through the "SFX" group (whose pitch follows the time scale), interface
// sounds through "UI" and the music through "Music"; the player's switches act on "MusicVolume" and
// "SoundVolume" once the settings are given this mixer.
class GameAudio final : public engine::EngineService {
public:
    // Sources of the interface sound player.
    static constexpr int kPoolSize = 3;

    static GameAudio& Current() { return engine::Engine::Current().Service<GameAudio>(); }

    // Reads Audio/Mixer.json, Audio/Sounds.json (synthesised into the engine's clip library) and
    // Audio/SoundsLibrary.json under the assets folder, then creates, kept across scene loads, the
    // "AudioPlayer2D" object with its pool, the "SoundScaler" and the "GameMusic" with the "MenuMusic"
    // and "GameMusic" clips. Bad or missing files are logged (naming the file) and the game goes on
    // with what loaded, silent where nothing did; false when anything failed. Call once.
    bool Start(const std::string& assetsDir);

    const std::shared_ptr<engine::audio::AudioMixer>& Mixer() const { return _mixer; }
    // The group of that name, or null (no mixer, or no such group).
    std::shared_ptr<engine::audio::AudioMixerGroup> Group(const std::string& name) const;
    // A child object of that name under parent with a source on "SFX" holding the named clip of the
    // engine's clip library, and the entry that plays it. Before start-up (or without that clip) the
    // entry is there but silent, so templates need not care whether sound is up.
    foundation::SoundEntry* AddWorldSound(engine::Transform& parent, const std::string& name,
                                          const std::string& clip) const;
    const std::shared_ptr<foundation::SoundsLibrary>& Library() const { return _library; }
    foundation::AudioPlayer2D* Player() const { return _player.Get(); }
    foundation::SoundScaler* Scaler() const { return _scaler.Get(); }
    play::GameMusic* Music() const { return _music.Get(); }

private:
    std::shared_ptr<engine::audio::AudioMixer> _mixer;
    std::shared_ptr<foundation::SoundsLibrary> _library;
    engine::Ref<foundation::AudioPlayer2D> _player;
    engine::Ref<foundation::SoundScaler> _scaler;
    engine::Ref<play::GameMusic> _music;
};

}  // namespace game

// The player's three switches (music, sound effects, haptics), applied to the mixer and the haptics.
#pragma once

#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/core/event.h"
#include "game/data/game_settings_saved_data.h"

namespace game::data {

// Static facade over the saved settings record. Setters do not save; the next Db save writes the record.
// Every member but Initialize needs Initialize to have run (without it the getters read the defaults and
// the setters only raise their events). Haptics go to the current engine's haptics service.
class GameSettings {
public:
    // Keeps the record, then Audio::Initialize(mixer).
    static void Initialize(std::shared_ptr<GameSettingsSavedData> data,
                           std::shared_ptr<engine::audio::AudioMixer> audioMixer);
    // Forgets the record, the mixer and every event subscriber.
    static void Reset();

    class Audio {
    public:
        // Keeps the mixer, then Apply().
        static void Initialize(std::shared_ptr<engine::audio::AudioMixer> audioMixer);
        // Music volume, sound volume, then the haptics switch, from the record.
        static void Apply();
        static void Reapply() { Apply(); }

        static bool Music();
        static void SetMusic(bool value);
        static bool Sound();
        static void SetSound(bool value);

        static engine::Event<bool> MusicChanged;
        static engine::Event<bool> SoundChanged;
    };

    class System {
    public:
        static bool Vibration();
        static void SetVibration(bool value);

        static engine::Event<bool> VibrationChanged;
    };
};

}  // namespace game::data

// Applying the player's switches.
#include "game/data/game_settings.h"

#include "engine/core/engine.h"
#include "engine/platform/haptics.h"
#include "game/foundation/sound/audio_constants.h"

namespace game::data {

// Keeps one process-wide record and mixer behind static getters and setters. Reads fall back to a
// default record while none is set. A setter given a new value applies it to the mixer or the
// haptics, then writes it to the record, then raises its event. Nothing here writes to disk; the
// changed record waits for the next save.
engine::Event<bool> GameSettings::Audio::MusicChanged;
engine::Event<bool> GameSettings::Audio::SoundChanged;
engine::Event<bool> GameSettings::System::VibrationChanged;

namespace {
struct State {
    std::shared_ptr<GameSettingsSavedData> data;
    std::shared_ptr<engine::audio::AudioMixer> mixer;
};
State& S() {
    static State state;
    return state;
}
const GameSettingsSavedData& Record() {
    static const GameSettingsSavedData defaults;
    return S().data ? *S().data : defaults;
}
void SetVolume(const char* name, bool on) {
    // Mute takes the opposite of the switch, so on = true passes false. Without a mixer the volume
    // change is skipped.
    if (S().mixer) S().mixer->SetFloat(name, static_cast<float>(foundation::AudioConstants::Mute(!on)));
}
void SetHaptics(bool on) {
    if (engine::Engine::HasCurrent())
        engine::Engine::Current().Service<engine::platform::Haptics>().SetHapticsActive(on);
}
}  // namespace

void GameSettings::Initialize(std::shared_ptr<GameSettingsSavedData> data,
                              std::shared_ptr<engine::audio::AudioMixer> audioMixer) {
    // The record goes in first, because Audio::Initialize applies the switches at once and would
    // otherwise read the defaults or the earlier record.
    S().data = std::move(data);
    Audio::Initialize(std::move(audioMixer));
}

void GameSettings::Reset() {
    S() = State{};
    Audio::MusicChanged.Clear();
    Audio::SoundChanged.Clear();
    System::VibrationChanged.Clear();
}

void GameSettings::Audio::Initialize(std::shared_ptr<engine::audio::AudioMixer> audioMixer) {
    S().mixer = std::move(audioMixer);
    Apply();
}

void GameSettings::Audio::Apply() {
    SetVolume(foundation::AudioConstants::MusicVolume, Record().Music());
    SetVolume(foundation::AudioConstants::SoundVolume, Record().Sound());
    SetHaptics(Record().Vibration());
}

bool GameSettings::Audio::Music() {
    return Record().Music();
}
bool GameSettings::Audio::Sound() {
    return Record().Sound();
}
bool GameSettings::System::Vibration() {
    return Record().Vibration();
}

void GameSettings::Audio::SetMusic(bool value) {
    // The record's own setter marks it dirty even for an equal value, so returning here also
    // spares a needless save.
    if (value == Music()) return;
    SetVolume(foundation::AudioConstants::MusicVolume, value);
    if (S().data) S().data->SetMusic(value);
    // Raised last, so a subscriber that calls Music() reads the new value. Without a record
    // Music() stays true, and each SetMusic(false) raises the event again.
    MusicChanged.Invoke(value);
}

void GameSettings::Audio::SetSound(bool value) {
    if (value == Sound()) return;
    SetVolume(foundation::AudioConstants::SoundVolume, value);
    if (S().data) S().data->SetSound(value);
    SoundChanged.Invoke(value);
}

void GameSettings::System::SetVibration(bool value) {
    if (value == Vibration()) return;
    SetHaptics(value);
    if (S().data) S().data->SetVibration(value);
    VibrationChanged.Invoke(value);
}

}  // namespace game::data

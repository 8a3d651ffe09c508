// Following the time scale with the sound-effect pitch.
#include "game/foundation/sound/sound_scaler.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/foundation/sound/audio_constants.h"
#include "game/game_hook_slots.h"

namespace game::foundation {

// Copies the time scale into the mixer's pitch parameter from an engine hook registered in
// OnEnable and removed in OnDisable or here. A nonzero _hook marks the enabled state, which
// SetMixer also checks before applying the pitch.
SoundScaler::~SoundScaler() {
    RemoveHook();
}

void SoundScaler::SetMixer(std::shared_ptr<engine::audio::AudioMixer> mixer) {
    _mixer = std::move(mixer);
    if (_hook) Follow();
}

void SoundScaler::SetPitch(float pitch) {
    if (_mixer) _mixer->SetFloat(AudioConstants::SFXPitch, pitch);
}

void SoundScaler::Awake() {
    engine::Engine::Current().Scenes().DontDestroyOnLoad(GetGameObject());
}

void SoundScaler::OnEnable() {
    // A second registration would overwrite the first id, leaving that hook impossible to remove.
    if (_hook) return;
    engine::Ref<SoundScaler> self(this);
    _hook = engine::Engine::Current().AddHook(GameHookSlots::SoundPitch, [self] {
        if (SoundScaler* s = self.Get()) s->Follow();
    });
    Follow();
}

void SoundScaler::OnDisable() {
    RemoveHook();
}

void SoundScaler::Follow() {
    SetPitch(engine::Time::TimeScale());
}

void SoundScaler::RemoveHook() {
    // The component can outlive the engine at shutdown, hence the HasCurrent test. Zeroing the id
    // makes a repeated call harmless.
    if (_hook && engine::Engine::HasCurrent()) engine::Engine::Current().RemoveHook(_hook);
    _hook = 0;
}

}  // namespace game::foundation

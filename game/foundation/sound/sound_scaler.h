// Keeps the pitch of the sound effects equal to the time scale, through the mixer's "SFXPitch".
#pragma once

#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace game::foundation {

// While enabled it reads the time scale once per frame (GameHookSlots::SoundPitch), after the timers and
// tweens that change it and before the audio pass that uses the pitch, so every step of a slow-motion
// transition is heard the frame it happens and normal time gives pitch 1. Its object is kept across scene
// loads.
class SoundScaler : public engine::Component {
public:
    ~SoundScaler() override;

    const std::shared_ptr<engine::audio::AudioMixer>& Mixer() const { return _mixer; }
    // Applies the current time scale at once when enabled.
    void SetMixer(std::shared_ptr<engine::audio::AudioMixer> mixer);

    // Sets the mixer's "SFXPitch".
    void SetPitch(float pitch);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow();
    void RemoveHook();

    std::shared_ptr<engine::audio::AudioMixer> _mixer;
    int _hook = 0;
};

}  // namespace game::foundation

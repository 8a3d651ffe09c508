// Names of the mixer's exposed parameters and the two levels that switch a group on and off.
#pragma once

namespace game::foundation {

class AudioConstants {
public:
    static constexpr const char* MasterVolume = "MasterVolume";
    static constexpr const char* MusicVolume = "MusicVolume";
    static constexpr const char* SoundVolume = "SoundVolume";
    static constexpr const char* SFXVolume = "SFXVolume";
    static constexpr const char* UIVolume = "UIVolume";
    static constexpr const char* SFXPitch = "SFXPitch";

    // Decibels.
    static constexpr int NORMAL_VOLUME = 0;
    static constexpr int MUTE_VOLUME = -80;

    static constexpr int Mute(bool mute) { return mute ? MUTE_VOLUME : NORMAL_VOLUME; }
    static constexpr bool IsMute(int value) { return value < -79; }
};

}  // namespace game::foundation

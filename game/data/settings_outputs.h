// Where the player's switches take effect: the mixer's volume parameters and the global haptics switch.
#pragma once

#include <string>

namespace game::data {

class IVolumeMixer {
public:
    virtual ~IVolumeMixer() = default;
    // Sets an exposed mixer parameter, in decibels ("MusicVolume", "SoundVolume").
    virtual void SetFloat(const std::string& name, float value) = 0;
};

class IHapticsSwitch {
public:
    virtual ~IHapticsSwitch() = default;
    virtual void SetHapticsEnabled(bool enabled) = 0;
};

}  // namespace game::data

// The interface sounds the game names, with their fixed numbers.
#pragma once

#include <cstdint>
#include <string_view>

namespace game::foundation {

enum class SoundType : int32_t {
    ButtonClick = 10,
    ScreenShow = 20,
    ScreenHide = 30,
    GotReward = 40,
    WinLevel = 50,
    LoseLevel = 60,
    GotNewBooster = 70,
    PurchaseSuccess = 80,
    LoadingStart = 90,
};

inline constexpr SoundType kSoundTypes[] = {
    SoundType::ButtonClick,   SoundType::ScreenShow,      SoundType::ScreenHide,
    SoundType::GotReward,     SoundType::WinLevel,        SoundType::LoseLevel,
    SoundType::GotNewBooster, SoundType::PurchaseSuccess, SoundType::LoadingStart,
};

// "ButtonClick", ...; "SoundType(n)" for a number that names no type.
std::string SoundTypeName(SoundType type);
// The name as SoundTypeName gives it; false for anything else.
bool ParseSoundType(std::string_view text, SoundType& type);

}  // namespace game::foundation

// Where in the game an advertisement is offered, with the names sent to providers and analytics.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game::services {

enum class AdsPlacement {
    Revive = 0,
    LoseScreenShow = 1,
    LoseScreenChest = 2,
    LoseScreenTryAgain = 3,
    Booster = 4,
    WinScreenShow = 5,
    WheelOfLuckSpin = 6,
    ApplicationFocusOn = 7,
    Inaction = 8,
};

inline constexpr std::array<AdsPlacement, 9> kAdsPlacements = {
    AdsPlacement::Revive,          AdsPlacement::LoseScreenShow,
    AdsPlacement::LoseScreenChest, AdsPlacement::LoseScreenTryAgain,
    AdsPlacement::Booster,         AdsPlacement::WinScreenShow,
    AdsPlacement::WheelOfLuckSpin, AdsPlacement::ApplicationFocusOn,
    AdsPlacement::Inaction,
};

// The enumeration name ("LoseScreenShow"); a value outside the nine gives its number.
std::string ToString(AdsPlacement placement);

// "LoseScreenShow" -> "lose_screen_show": an underscore before every capital that follows a lower-case
// letter or a digit, then lower case.
std::string ToSnakeCase(std::string_view name);

// The placement name providers and analytics see ("lose_screen_show").
std::string PlacementName(AdsPlacement placement);

}  // namespace game::services

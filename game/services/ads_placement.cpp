// Where in the game an advertisement is offered, with the names sent to providers and analytics.
#include "game/services/ads_placement.h"

namespace game::services {

// Turns a placement into text in two steps: its enumerator name, then that name in snake case.
// PlacementName chains both, so renaming a string here also changes what its callers send out.
std::string ToString(AdsPlacement placement) {
    switch (placement) {
        case AdsPlacement::Revive:
            return "Revive";
        case AdsPlacement::LoseScreenShow:
            return "LoseScreenShow";
        case AdsPlacement::LoseScreenChest:
            return "LoseScreenChest";
        case AdsPlacement::LoseScreenTryAgain:
            return "LoseScreenTryAgain";
        case AdsPlacement::Booster:
            return "Booster";
        case AdsPlacement::WinScreenShow:
            return "WinScreenShow";
        case AdsPlacement::WheelOfLuckSpin:
            return "WheelOfLuckSpin";
        case AdsPlacement::ApplicationFocusOn:
            return "ApplicationFocusOn";
        case AdsPlacement::Inaction:
            return "Inaction";
    }
    return std::to_string(static_cast<int>(placement));
}

std::string ToSnakeCase(std::string_view name) {
    std::string out;
    // Four spare characters cover the underscores of the placement names, which need three at
    // most, as in "lose_screen_try_again".
    out.reserve(name.size() + 4);
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        bool upper = c >= 'A' && c <= 'Z';
        if (upper && i > 0) {
            char p = name[i - 1];
            // A capital after another capital gets no underscore, so "FPSRate" becomes "fpsrate",
            // while "Level2Boss" becomes "level2_boss".
            if ((p >= 'a' && p <= 'z') || (p >= '0' && p <= '9')) out += '_';
        }
        // Only A to Z are changed; digits and other bytes pass through, so a numeric fallback name
        // stays as it is.
        out += upper ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

std::string PlacementName(AdsPlacement placement) {
    return ToSnakeCase(ToString(placement));
}

}  // namespace game::services

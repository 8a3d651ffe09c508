// The two kinds of advertisement and their names.
#pragma once

#include <string>

namespace game::services {

enum class AdsType { Interstitial = 0, Rewarded = 1 };

// "Interstitial", "Rewarded"; a value outside the two gives its number.
std::string ToString(AdsType type);

}  // namespace game::services

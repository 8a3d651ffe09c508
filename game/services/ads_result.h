// The outcome a provider reports for one show.
#pragma once

#include <string>

namespace game::services {

enum class AdsResult { Success = 0, Error = 1, Skip = 2 };

// "Success", "Error", "Skip"; a value outside the three gives its number.
std::string ToString(AdsResult result);

}  // namespace game::services

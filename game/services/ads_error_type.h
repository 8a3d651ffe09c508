// Why a placement's show did not succeed.
#pragma once

#include <string>

namespace game::services {

enum class AdsErrorType {
    None = 0,
    Unavailable = 1,  // the placement's rules forbid an ad now
    NoInternet = 2,
    NotReady = 3,    // no ad loaded
    Skip = 4,        // the provider reported Skip
    ShowFailed = 5,  // the provider reported Error
    Error = 6,       // any other result
};

std::string ToString(AdsErrorType error);

}  // namespace game::services

// Why a placement's show did not succeed.
#include "game/services/ads_error_type.h"

namespace game::services {

// Gives the enumerator's own name for logs and reports.
std::string ToString(AdsErrorType error) {
    switch (error) {
        case AdsErrorType::None:
            return "None";
        case AdsErrorType::Unavailable:
            return "Unavailable";
        case AdsErrorType::NoInternet:
            return "NoInternet";
        case AdsErrorType::NotReady:
            return "NotReady";
        case AdsErrorType::Skip:
            return "Skip";
        case AdsErrorType::ShowFailed:
            return "ShowFailed";
        case AdsErrorType::Error:
            return "Error";
    }
    // Reached only by a value outside the enumeration, such as one cast from 9, which gives "9".
    // The switch has no default, so compilers can warn about an enumerator without a case.
    return std::to_string(static_cast<int>(error));
}

}  // namespace game::services

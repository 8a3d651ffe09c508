// The outcome a provider reports for one show.
#include "game/services/ads_result.h"

namespace game::services {

std::string ToString(AdsResult result) {
    switch (result) {
        case AdsResult::Success:
            return "Success";
        case AdsResult::Error:
            return "Error";
        case AdsResult::Skip:
            return "Skip";
    }
    return std::to_string(static_cast<int>(result));
}

}  // namespace game::services

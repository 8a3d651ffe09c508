// The two kinds of advertisement and their names.
#include "game/services/ads_type.h"

namespace game::services {

std::string ToString(AdsType type) {
    switch (type) {
        case AdsType::Interstitial:
            return "Interstitial";
        case AdsType::Rewarded:
            return "Rewarded";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace game::services

// The provider in use while ads are switched off: nothing is ever ready and every show succeeds at once.
#include "game/services/empty_ads_provider.h"

namespace game::services {

void EmptyAdsProvider::ShowRewardAds(AdsResultCallback resultCallback, const std::string&) {
    if (resultCallback) resultCallback(AdsResult::Success);
}

void EmptyAdsProvider::ShowInterstitial(AdsResultCallback resultCallback, const std::string&) {
    if (resultCallback) resultCallback(AdsResult::Success);
}

}  // namespace game::services

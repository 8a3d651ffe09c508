// The provider in use while ads are switched off: nothing is ever ready and every show succeeds at once.
#pragma once

#include "game/services/i_ads_provider.h"

namespace game::services {

class EmptyAdsProvider final : public IAdsProvider {
public:
    bool IsRewardedAdReady() override { return false; }
    bool IsInterstitialAdReady() override { return false; }
    bool IsAdsShowing() override { return false; }
    void ShowRewardAds(AdsResultCallback resultCallback, const std::string& placementID) override;
    void ShowInterstitial(AdsResultCallback resultCallback, const std::string& placementID) override;
};

}  // namespace game::services

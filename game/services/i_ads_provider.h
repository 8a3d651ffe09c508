// What an advertisement provider offers: readiness, whether an ad is on screen, and the two kinds of show.
#pragma once

#include <functional>
#include <string>

#include "game/services/ads_result.h"

namespace game::services {

using AdsResultCallback = std::function<void(AdsResult)>;

// A provider calls the result callback once per show with the outcome; it may do so before the show call
// returns. Any provider can be made current, so the developer tools can install their own.
class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;
    virtual bool IsRewardedAdReady() = 0;
    virtual bool IsInterstitialAdReady() = 0;
    virtual bool IsAdsShowing() = 0;
    // placementID is the placement name ("revive").
    virtual void ShowRewardAds(AdsResultCallback resultCallback, const std::string& placementID) = 0;
    virtual void ShowInterstitial(AdsResultCallback resultCallback, const std::string& placementID) = 0;
};

}  // namespace game::services

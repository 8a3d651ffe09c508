// The developer tools' ads provider: every show succeeds at once and nothing is shown.
#pragma once

#include <memory>
#include <string>

#include "game/services/i_ads_provider.h"

namespace game::screens {

// Always ready (a provider that is not ready is never asked to show), never showing.
class CheatingAds final : public services::IAdsProvider {
public:
    // The one instance of the running game.
    static const std::shared_ptr<CheatingAds>& Instance();
    // The provider that was current when the cheat provider was first switched on; null before that.
    static const std::shared_ptr<services::IAdsProvider>& Prev();
    static bool IsOn();
    // On: remember the current provider (the first time only) and make the cheat provider current. Off:
    // make the remembered provider current again, keeping it remembered.
    static void Switch(bool on);

    bool IsRewardedAdReady() override { return true; }
    bool IsInterstitialAdReady() override { return true; }
    bool IsAdsShowing() override { return false; }
    void ShowRewardAds(services::AdsResultCallback resultCallback, const std::string& placementID) override;
    void ShowInterstitial(services::AdsResultCallback resultCallback,
                          const std::string& placementID) override;
};

}  // namespace game::screens

// The simulated ad provider: readiness and rewarded success by a configured chance, shown on the simulated
// ad screen when that is switched on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/services/i_ads_provider.h"
#include "game/services/i_ads_screen.h"

namespace game::services {

class DummyAdsProvider final : public IAdsProvider {
public:
    // The setting that forces what the simulated ads do, for trying every path: "success", "skip" or
    // "error" (ready, and every show that runs to its end reports that), or "not-ready".
    static constexpr const char* kForceVariable = "SLIDEMAZE_SIMULATED_ADS";

    // Shared by every simulated provider of the running game.
    struct Settings final : engine::EngineService {
        // Starts from kForceVariable when it is set (an unknown value is logged and ignored).
        Settings();

        // Chance that an ad is ready and that a watched rewarded ad pays out; at -1 nothing is ever ready
        // and every rewarded ad fails.
        float successChance = -1;
        bool showScreen = false;
        // When set, every show that runs to its end reports this result (tests and the developer tools).
        std::optional<AdsResult> forcedResult;
        engine::Ref<IAdsScreen> screen;
        bool missingScreenLogged = false;
    };
    static Settings& GetSettings();
    static float SuccessChance() { return GetSettings().successChance; }
    static void SetSuccessChance(float chance) { GetSettings().successChance = chance; }
    static bool ShowScreen() { return GetSettings().showScreen; }
    static void SetShowScreen(bool show) { GetSettings().showScreen = show; }
    static void SetForcedResult(std::optional<AdsResult> result) { GetSettings().forcedResult = result; }

    static constexpr float kInterstitialShowTime = 3.0f;

    DummyAdsProvider();

    bool IsRewardedAdReady() override;
    bool IsInterstitialAdReady() override;
    bool IsAdsShowing() override { return _state->showing; }
    void ShowRewardAds(AdsResultCallback resultCallback, const std::string& placementID) override;
    void ShowInterstitial(AdsResultCallback resultCallback, const std::string& placementID) override;

private:
    // Outlives the provider inside the screen's callbacks, so a late screen answer finds nothing to do.
    struct ShowState {
        bool showing = false;
        uint64_t generation = 0;
        AdsResultCallback pending;
    };
    static bool Roll();
    static IAdsScreen* FindScreen();
    // Ends an unfinished show as Error, then starts a new one; returns its generation.
    uint64_t Begin(AdsResultCallback resultCallback);
    static void Finish(const std::shared_ptr<ShowState>& state, uint64_t generation, AdsResult result);

    std::shared_ptr<ShowState> _state;
};

}  // namespace game::services

// The one way the game reaches advertisements: the current provider and the ads configuration.
#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/tasks/task.h"
#include "game/services/ads_result.h"
#include "game/services/ads_type.h"
#include "game/services/i_ads_provider.h"

namespace game::services {

class AdsConfig;

class Ads {
public:
    // Per running game; lives as long as the engine.
    struct State final : engine::EngineService {
        struct PendingShow {
            bool done = false;
            AdsResultCallback callback;
        };
        std::shared_ptr<IAdsProvider> current;
        std::shared_ptr<AdsConfig> config;
        std::shared_ptr<PendingShow> pending;
    };

    static const std::shared_ptr<IAdsProvider>& Current();
    static void SetCurrent(std::shared_ptr<IAdsProvider> provider);
    static const std::shared_ptr<AdsConfig>& Config();
    static void SetConfig(std::shared_ptr<AdsConfig> config);

    // Without a current provider: false.
    static bool IsAdsShowing();
    static bool IsAdReady(AdsType type);

    // Shows through the current provider, installing a simulated one first when none is set. The callback
    // is called once, with the first result the provider reports. A show started while an earlier one is
    // unfinished ends the earlier one as Error first, so no caller waits for ever. A type outside the two
    // kinds reports Error at once.
    static void ShowAds(AdsResultCallback resultCallback, AdsType type, const std::string& placementID);
    // The same as a task: it completes when the provider reports (there is no time-out), with the first
    // result; a type outside the two kinds gives an already completed Error.
    static engine::tasks::Task<AdsResult> ShowAds(AdsType type, const std::string& placementID);

private:
    static State& GetState();
};

}  // namespace game::services

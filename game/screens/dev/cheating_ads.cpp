// The cheat ads provider and its switch.
#include "game/screens/dev/cheating_ads.h"

#include "engine/core/engine.h"
#include "game/services/ads.h"

namespace game::screens {

namespace {
// Per running game, so one game's switch does not leak into the next.
struct CheatingAdsState final : engine::EngineService {
    std::shared_ptr<CheatingAds> instance = std::make_shared<CheatingAds>();
    // Filled by the first switch to the cheat provider. While it is null, switching off has
    // nothing to restore and leaves the current provider alone.
    std::shared_ptr<services::IAdsProvider> prev;
};
CheatingAdsState& State() {
    return engine::Engine::Current().Service<CheatingAdsState>();
}
}  // namespace

const std::shared_ptr<CheatingAds>& CheatingAds::Instance() {
    return State().instance;
}

const std::shared_ptr<services::IAdsProvider>& CheatingAds::Prev() {
    return State().prev;
}

bool CheatingAds::IsOn() {
    // Compares providers instead of keeping a flag, so the answer stays right when other code sets
    // a different provider.
    return services::Ads::Current() == std::static_pointer_cast<services::IAdsProvider>(Instance());
}

void CheatingAds::Switch(bool on) {
    CheatingAdsState& state = State();
    if (on) {
        // Without this test, switching on twice would remember the cheat provider itself, and
        // switching off could no longer bring the earlier one back.
        if (!state.prev) state.prev = services::Ads::Current();
        services::Ads::SetCurrent(state.instance);
    } else if (state.prev) {
        services::Ads::SetCurrent(state.prev);
    }
}

void CheatingAds::ShowRewardAds(services::AdsResultCallback resultCallback, const std::string&) {
    // The callback runs before this call returns, so the caller must be ready for the result by
    // then.
    if (resultCallback) resultCallback(services::AdsResult::Success);
}

void CheatingAds::ShowInterstitial(services::AdsResultCallback resultCallback, const std::string&) {
    if (resultCallback) resultCallback(services::AdsResult::Success);
}

}  // namespace game::screens

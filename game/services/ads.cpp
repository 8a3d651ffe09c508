// The one way the game reaches advertisements.
#include "game/services/ads.h"

#include "engine/core/log.h"
#include "engine/tasks/completion_source.h"
#include "game/services/dummy_ads_provider.h"

namespace game::services {

// Keeps the provider, the configuration and the latest show in one state per engine, looked up
// anew on each call. The callback form of ShowAds does the work, and the task form wraps it. A
// provider should be set before the first show, since otherwise a simulated one is installed and
// stays until replaced.
Ads::State& Ads::GetState() {
    return engine::Engine::Current().Service<State>();
}

// Refers to the slot in the state, so a later SetCurrent changes what the caller sees; copy the
// pointer to hold on to a provider.
const std::shared_ptr<IAdsProvider>& Ads::Current() {
    return GetState().current;
}
void Ads::SetCurrent(std::shared_ptr<IAdsProvider> provider) {
    GetState().current = std::move(provider);
}
const std::shared_ptr<AdsConfig>& Ads::Config() {
    return GetState().config;
}
void Ads::SetConfig(std::shared_ptr<AdsConfig> config) {
    GetState().config = std::move(config);
}

bool Ads::IsAdsShowing() {
    auto& current = GetState().current;
    return current && current->IsAdsShowing();
}

bool Ads::IsAdReady(AdsType type) {
    auto& current = GetState().current;
    if (!current) return false;
    switch (type) {
        case AdsType::Interstitial:
            return current->IsInterstitialAdReady();
        case AdsType::Rewarded:
            return current->IsRewardedAdReady();
    }
    return false;
}

void Ads::ShowAds(AdsResultCallback resultCallback, AdsType type, const std::string& placementID) {
    auto& state = GetState();
    if (!state.current) state.current = std::make_shared<DummyAdsProvider>();
    if (type != AdsType::Interstitial && type != AdsType::Rewarded) {
        engine::Debug::LogWarningFormat("[ADS]: Unknown ads type {} at {} place", ToString(type),
                                        placementID);
        if (resultCallback) resultCallback(AdsResult::Error);
        return;
    }

    // Marking the old show done before its callback runs makes a late report from its provider
    // fall away in the wrapper below. A finished show left here is dropped without a warning.
    if (auto previous = std::move(state.pending); previous && !previous->done) {
        engine::Debug::LogWarningFormat(
            "[ADS]: A show was still running when {} was asked at {} place; it ends as Error", ToString(type),
            placementID);
        previous->done = true;
        if (auto cb = std::move(previous->callback)) cb(AdsResult::Error);
    }
    auto pending = std::make_shared<State::PendingShow>();
    pending->callback = std::move(resultCallback);
    state.pending = pending;
    // The wrapper shares ownership of its own record, so it still works after a newer show has
    // replaced that record in the state. Setting done first also stops a repeated report made from
    // within the callback.
    AdsResultCallback once = [pending](AdsResult result) {
        if (pending->done) return;
        pending->done = true;
        if (auto cb = std::move(pending->callback)) cb(result);
    };

    // Held for the call: the callback may replace the current provider.
    std::shared_ptr<IAdsProvider> provider = state.current;
    if (type == AdsType::Interstitial)
        provider->ShowInterstitial(std::move(once), placementID);
    else
        provider->ShowRewardAds(std::move(once), placementID);
}

// Not a coroutine, so the show starts at the call even if the task is never awaited.
engine::tasks::Task<AdsResult> Ads::ShowAds(AdsType type, const std::string& placementID) {
    engine::tasks::CompletionSource<AdsResult> source;
    ShowAds([source](AdsResult result) { source.TrySetResult(result); }, type, placementID);
    return source.Task();
}

}  // namespace game::services

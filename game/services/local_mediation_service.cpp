// A mediation service that never leaves the machine.
#include "game/services/local_mediation_service.h"

#include "engine/rx/frame_streams.h"

namespace game::services {

// Simulates an ad network with delayed callbacks and a few flags instead of real loads and shows.
// Every deferred step goes through After, which hands the service back to the callback only if it
// still exists. Init leads to the first rewarded load; a load sets a ready flag, a show consumes
// it, and the queued outcome decides which events follow. The loading flags keep one load per
// format in flight, and _showing is shared, so the two formats cannot overlap. The object must be
// owned by a shared_ptr, or the weak reference is empty and no callback ever runs.
void LocalMediationService::After(float seconds, std::function<void(LocalMediationService&)> fn) {
    std::weak_ptr<LocalMediationService> weak = weak_from_this();
    auto stream = seconds > 0 ? engine::rx::Timer(seconds, engine::rx::Scheduler::MainThreadIgnoreTimeScale)
                              : engine::rx::NextFrame();
    // The timer owns its observer until it fires; the handle is not needed.
    stream.Subscribe([weak, fn = std::move(fn)](const int64_t&) {
        if (auto self = weak.lock()) fn(*self);
    });
}

void LocalMediationService::Init(const std::string& appKey, const std::vector<MediationAdUnit>& adUnits) {
    // This stops calls made after completion only. Two calls within one frame both store their
    // arguments and both queue a callback, and the check inside the callback keeps the completion
    // event single.
    if (_initialized) return;
    _appKey = appKey;
    _adUnits = adUnits;
    After(0, [](LocalMediationService& s) {
        if (s._initialized) return;
        // Set before the event, so a handler that calls LoadInterstitial gets a normal load rather
        // than the "not initialised" failure.
        s._initialized = true;
        s.InitializationCompleted.Invoke();
        s.LoadRewarded();
    });
}

void LocalMediationService::LoadRewarded() {
    if (_rewardedReady || _rewardedLoading) return;
    _rewardedLoading = true;
    After(kLoadTime, [](LocalMediationService& s) {
        s._rewardedLoading = false;
        s._rewardedReady = true;
    });
}

void LocalMediationService::LoadInterstitial() {
    // Counts requests, including those ignored below because an ad is ready or already loading.
    ++_loadRequests;
    if (_interstitialReady || _interstitialLoading) return;
    _interstitialLoading = true;
    After(_initialized ? kLoadTime : 0, [](LocalMediationService& s) {
        // Cleared before any failure event, so a handler can ask for another load at once.
        // Initialisation is tested here, when the timer fires, not when the load was requested.
        s._interstitialLoading = false;
        if (!s._initialized) {
            s.InterstitialLoadFailed.Invoke({1, "not initialised"});
        } else if (s._failingLoads > 0) {
            // Each failed fill uses up one count: after FailInterstitialLoads(2) two loads fail
            // and the third fills. A "not initialised" failure leaves the count alone.
            --s._failingLoads;
            s.InterstitialLoadFailed.Invoke({2, "no fill"});
        } else {
            s._interstitialReady = true;
        }
    });
}

MediationShowOutcome LocalMediationService::NextOutcome() {
    if (_outcomes.empty()) return MediationShowOutcome::Watched;
    auto outcome = _outcomes.front();
    _outcomes.pop_front();
    return outcome;
}

void LocalMediationService::ShowRewardedVideo(const std::string& placementName) {
    if (!_rewardedReady || _showing) {
        After(0, [](LocalMediationService& s) {
            s.RewardedVideoShowFailed.Invoke({3, "no ad to show"}, s.Info("rewarded_video"));
        });
        return;
    }
    _rewardedReady = false;
    _showing = true;
    // Taken when the show starts, so a refused show does not use up a queued outcome. Both formats
    // draw from the same queue.
    MediationShowOutcome outcome = NextOutcome();
    After(kShowTime, [outcome, placementName](LocalMediationService& s) {
        s._showing = false;
        MediationAdInfo info = s.Info("rewarded_video");
        MediationPlacementInfo placement{placementName, "reward", 1};
        switch (outcome) {
            case MediationShowOutcome::Clicked:
                s.RewardedVideoClicked.Invoke(placement, info);
                [[fallthrough]];
            case MediationShowOutcome::Watched:
                s.RewardedVideoRewarded.Invoke(placement, info);
                s.RewardedVideoClosed.Invoke(info);
                break;
            case MediationShowOutcome::ClosedEarly:
                s.RewardedVideoClosed.Invoke(info);
                break;
            case MediationShowOutcome::ShowFailed:
                s.RewardedVideoShowFailed.Invoke({4, "show failed"}, info);
                break;
        }
        // Runs after the events, whatever the outcome. With a show of 1.0 s and a load of 0.5 s,
        // the next rewarded ad is ready about 1.5 s after this one started.
        s.LoadRewarded();
    });
}

void LocalMediationService::ShowInterstitial(const std::string& /*placementName*/) {
    if (!_interstitialReady || _showing) {
        After(0, [](LocalMediationService& s) {
            s.InterstitialShowFailed.Invoke({3, "no ad to show"}, s.Info("interstitial"));
        });
        return;
    }
    _interstitialReady = false;
    _showing = true;
    MediationShowOutcome outcome = NextOutcome();
    After(kShowTime, [outcome](LocalMediationService& s) {
        s._showing = false;
        MediationAdInfo info = s.Info("interstitial");
        switch (outcome) {
            case MediationShowOutcome::Clicked:
                s.InterstitialClicked.Invoke(info);
                [[fallthrough]];
            case MediationShowOutcome::Watched:
            case MediationShowOutcome::ClosedEarly:
                s.InterstitialClosed.Invoke(info);
                break;
            case MediationShowOutcome::ShowFailed:
                s.InterstitialShowFailed.Invoke({4, "show failed"}, info);
                break;
        }
    });
}

}  // namespace game::services

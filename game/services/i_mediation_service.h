// What the mediation ads provider needs of an ad mediation service: initialisation with consent and
// privacy flags, loading and showing by placement name, and the events the shows end with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace game::services {

struct MediationAdInfo {
    std::string AdNetwork;
    std::string AdUnit;
    std::optional<double> Revenue;
};

struct MediationPlacementInfo {
    std::string PlacementName;
    std::string RewardName;
    int RewardAmount = 0;
};

struct MediationError {
    int Code = 0;
    std::string Description;
};

enum class MediationAdUnit { RewardedVideo, Interstitial };

// Events are raised on the main thread, never inside the call that caused them.
class IMediationService {
public:
    virtual ~IMediationService() = default;

    virtual void Init(const std::string& appKey, const std::vector<MediationAdUnit>& adUnits) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual void SetPauseGame(bool pause) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    virtual void SetAdaptersDebug(bool enabled) = 0;
    virtual void LaunchTestSuite() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowRewardedVideo(const std::string& placementName) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void ValidateIntegration() = 0;

    engine::Event<> InitializationCompleted;
    engine::Event<const MediationAdInfo&> RewardedVideoClosed;
    engine::Event<const MediationError&, const MediationAdInfo&> RewardedVideoShowFailed;
    engine::Event<const MediationPlacementInfo&, const MediationAdInfo&> RewardedVideoRewarded;
    engine::Event<const MediationPlacementInfo&, const MediationAdInfo&> RewardedVideoClicked;
    engine::Event<const MediationAdInfo&> InterstitialClicked;
    engine::Event<const MediationError&> InterstitialLoadFailed;
    engine::Event<const MediationError&, const MediationAdInfo&> InterstitialShowFailed;
    engine::Event<const MediationAdInfo&> InterstitialClosed;
};

}  // namespace game::services

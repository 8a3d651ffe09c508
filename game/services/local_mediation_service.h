// A mediation service that never leaves the machine: an always-filling test network on the frame loop.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/services/i_mediation_service.h"

namespace game::services {

// How the next show of the test network ends.
enum class MediationShowOutcome {
    Watched,      // rewarded: rewarded, then closed; interstitial: closed
    Clicked,      // the same with a click first
    ClosedEarly,  // closed without the reward
    ShowFailed,   // the show-failed event instead
};

// Everything runs on real time (frame-loop timers that ignore the time scale). Initialisation completes on
// the next frame and starts a rewarded load; a load takes kLoadTime, a show kShowTime. A shown ad is used
// up: the rewarded one reloads by itself, the interstitial when asked. Showing what is not loaded raises the
// show-failed event on the next frame. Nothing is drawn, so pausing the game while showing is only noted.
class LocalMediationService final : public IMediationService,
                                    public std::enable_shared_from_this<LocalMediationService> {
public:
    static constexpr float kLoadTime = 0.5f;
    static constexpr float kShowTime = 1.0f;
    static constexpr const char* kNetwork = "local_test_network";

    void Init(const std::string& appKey, const std::vector<MediationAdUnit>& adUnits) override;
    void SetConsent(bool consent) override { _consent = consent; }
    void SetMetaData(const std::string& key, const std::string& value) override { _metaData[key] = value; }
    void SetPauseGame(bool pause) override { _pauseGame = pause; }
    void ShouldTrackNetworkState(bool track) override { _trackNetworkState = track; }
    void SetAdaptersDebug(bool enabled) override { _adaptersDebug = enabled; }
    void LaunchTestSuite() override { _testSuiteLaunched = true; }
    bool IsRewardedVideoAvailable() override { return _rewardedReady; }
    bool IsInterstitialReady() override { return _interstitialReady; }
    void ShowRewardedVideo(const std::string& placementName) override;
    void LoadInterstitial() override;
    void ShowInterstitial(const std::string& placementName) override;
    void OnApplicationPause(bool paused) override { _paused = paused; }
    void ValidateIntegration() override { ++_validations; }

    // Test and developer controls: how the coming shows end (one entry per show, Watched once empty) and
    // how many of the coming interstitial loads fail.
    void QueueShowOutcome(MediationShowOutcome outcome) { _outcomes.push_back(outcome); }
    void FailInterstitialLoads(int count) { _failingLoads = count; }

    // What the provider told the service.
    bool IsInitialized() const { return _initialized; }
    bool AppKeyIs(const std::string& key) const { return _appKey == key; }
    const std::vector<MediationAdUnit>& AdUnits() const { return _adUnits; }
    bool Consent() const { return _consent; }
    const std::map<std::string, std::string>& MetaData() const { return _metaData; }
    bool PausesGame() const { return _pauseGame; }
    bool TracksNetworkState() const { return _trackNetworkState; }
    bool AdaptersDebug() const { return _adaptersDebug; }
    bool TestSuiteLaunched() const { return _testSuiteLaunched; }
    bool IsPaused() const { return _paused; }
    int InterstitialLoadRequests() const { return _loadRequests; }
    int Validations() const { return _validations; }
    bool IsShowing() const { return _showing; }

private:
    // Runs fn after seconds of real time while the service lives.
    void After(float seconds, std::function<void(LocalMediationService&)> fn);
    void LoadRewarded();
    MediationShowOutcome NextOutcome();
    MediationAdInfo Info(const char* unit) const { return {kNetwork, unit, 0.0}; }

    std::string _appKey;
    std::vector<MediationAdUnit> _adUnits;
    bool _initialized = false;
    bool _consent = false;
    std::map<std::string, std::string> _metaData;
    bool _pauseGame = false;
    bool _trackNetworkState = false;
    bool _adaptersDebug = false;
    bool _testSuiteLaunched = false;
    bool _paused = false;
    bool _rewardedReady = false;
    bool _rewardedLoading = false;
    bool _interstitialReady = false;
    bool _interstitialLoading = false;
    bool _showing = false;
    int _failingLoads = 0;
    int _loadRequests = 0;
    int _validations = 0;
    std::deque<MediationShowOutcome> _outcomes;
};

}  // namespace game::services

// The production ads provider over an ad mediation service.
#include "game/services/mediation_ads_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/player_prefs.h"
#include "engine/rx/add_to.h"
#include "game/foundation/executable.h"
#include "game/services/ads.h"
#include "game/services/ads_impression_info.h"
#include "game/services/analytics.h"
#include "game/services/empty_ads_provider.h"
#include "game/services/local_mediation_service.h"

namespace game::services {

namespace {
// Stands in the facade for the controller, which the scene owns.
class ProviderHandle final : public IAdsProvider {
public:
    // Connects the game's ads facade to a mediation service and reduces the service's events to a
    // single callback per show. Initialize subscribes and starts the service; its completion event
    // requests an interstitial and installs either this controller's handle or an empty provider.
    // Show stores the caller's callback, placement and type, and the service's events later meet
    // in RaiseResult, which takes the callback, reports analytics and answers the caller. The
    // pending callback is the shared state that marks a show as unanswered: whoever takes it must
    // clear it before calling it.
    explicit ProviderHandle(engine::Ref<MediationAdsController> target) : _target(std::move(target)) {}
    bool IsRewardedAdReady() override { return _target && _target->IsRewardedAdReady(); }
    bool IsInterstitialAdReady() override { return _target && _target->IsInterstitialAdReady(); }
    bool IsAdsShowing() override { return _target && _target->IsAdsShowing(); }
    void ShowRewardAds(AdsResultCallback cb, const std::string& placementID) override {
        if (auto* t = _target.Get())
            t->ShowRewardAds(std::move(cb), placementID);
        else if (cb)
            cb(AdsResult::Error);
    }
    void ShowInterstitial(AdsResultCallback cb, const std::string& placementID) override {
        if (auto* t = _target.Get())
            t->ShowInterstitial(std::move(cb), placementID);
        else if (cb)
            cb(AdsResult::Error);
    }

private:
    engine::Ref<MediationAdsController> _target;
};
}  // namespace

std::string MediationAdsController::ComplexAdResult::ToString() const {
    // Any unsuccessful result reads "Canceled", including a show that failed; a click counts only
    // on a successful one.
    if (!Succsess) return "Canceled";
    return Clicked ? "Clicked" : "Watched";
}

// Checks the form only: "abc123def" passes, while "ABC123DEF" fails on its capitals and "abc123"
// on its length.
bool MediationAdsController::IsValidAppKey(const std::string& key) {
    if (key.size() != 9) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

void MediationAdsController::ValidateIntegration(IMediationService& service) {
    engine::Debug::Log("[ADS]: Validating the mediation integration");
    service.ValidateIntegration();
}

void MediationAdsController::Awake() {
    // Must exist before initialisation completes, because ApplyActivity hands this handle to the
    // facade.
    _provider = std::make_shared<ProviderHandle>(engine::Ref<MediationAdsController>(this));
    engine::Engine::Current().Scenes().DontDestroyOnLoad(GetGameObject());
}

template <class E, class F>
void MediationAdsController::Listen(E& event, F handler) {
    auto id = event.Add(std::move(handler));
    // The service may outlive the controller: its handlers go with it.
    std::weak_ptr<IMediationService> service = _service;
    _unsubscribe.push_back([service, &event, id] {
        if (service.lock()) event.Remove(id);
    });
}

void MediationAdsController::Initialize() {
    if (_initializeCalled) {
        engine::Debug::LogWarning("[ADS]: Mediation is already initialised");
        return;
    }
    if (!IsValidAppKey(_appKey)) {
        engine::Debug::LogError(
            "[ADS]: The mediation application key is not 9 lower-case hexadecimal digits; mediation stays "
            "off");
        return;
    }
    // Set only after the key check, so a refused key does not block a later call with a proper
    // one. OnApplicationPause also relies on this flag.
    _initializeCalled = true;
    if (!_service) _service = std::make_shared<LocalMediationService>();
    engine::Debug::Log("[ADS]: Mediation initialisation starts");

    using Info = const MediationAdInfo&;
    using Placement = const MediationPlacementInfo&;
    using Error = const MediationError&;
    // Subscriptions come before Init, so the completion event cannot be missed however early the
    // service raises it.
    Listen(_service->InitializationCompleted, [this] { OnInitializationCompleted(); });
    Listen(_service->RewardedVideoClosed, [this](Info info) { RaiseResult({info, true, _wasClicked}); });
    Listen(_service->RewardedVideoShowFailed, [this](Error error, Info info) { RaiseResult({info, error}); });
    Listen(_service->RewardedVideoRewarded, [this](Placement placement, Info info) {
        RaiseResult({info, placement, _wasClicked});
    });
    // A click settles nothing by itself. It is remembered until a later event builds the result,
    // which then reads "Clicked" instead of "Watched".
    Listen(_service->RewardedVideoClicked, [this](Placement, Info) { _wasClicked = true; });
    Listen(_service->InterstitialClicked, [this](Info) { _wasClicked = true; });
    Listen(_service->InterstitialLoadFailed, [this](Error) { OnInterstitialLoadFailed(); });
    Listen(_service->InterstitialShowFailed, [this](Error error, Info info) { RaiseResult({info, error}); });
    Listen(_service->InterstitialClosed, [this](Info info) { RaiseResult({info, true, _wasClicked}); });

    // Metadata, consent and the other options are all passed before Init, so the service has them
    // when it starts.
    if (_runTestSuite) _service->SetMetaData("is_test_suite", "enable");
    if (_isDebug) _service->SetAdaptersDebug(true);

    auto& prefs = engine::Engine::Current().Service<engine::platform::PlayerPrefs>();
    std::string consentText = prefs.GetString(kConsentPreference, "");
    _service->SetConsent(consentText.find(kConsentProviderId) != std::string::npos);

    _service->SetPauseGame(true);
    _service->ShouldTrackNetworkState(true);
    _service->SetMetaData("do_not_sell", "true");
    _service->SetMetaData("is_child_directed", "false");
    _service->SetMetaData(kNetworkChildProtectionKey, "false");
    _service->Init(_appKey, {MediationAdUnit::RewardedVideo, MediationAdUnit::Interstitial});
}

void MediationAdsController::OnInitializationCompleted() {
    engine::Debug::Log("[ADS]: Mediation initialisation complete");
    if (_runTestSuite) _service->LaunchTestSuite();
    _service->LoadInterstitial();
    // Must precede ApplyActivity, which does nothing until this flag is set.
    _isInitialized = true;
    ApplyActivity();
}

void MediationAdsController::SetActive(bool active) {
    // Before initialisation this only records the wish; OnInitializationCompleted applies it
    // later.
    _isActive = active;
    ApplyActivity();
}

void MediationAdsController::ApplyActivity() {
    if (!_isInitialized) return;
    if (_isActive) {
        Ads::SetCurrent(_provider);
        engine::Debug::Log("[ADS]: Mediation is now the ads provider");
    } else {
        // Replaces whatever provider is current, also when initialisation completes while the
        // controller is inactive.
        Ads::SetCurrent(std::make_shared<EmptyAdsProvider>());
    }
}

bool MediationAdsController::IsRewardedAdReady() {
    // The service may be unset before Initialize, so it is tested first. Readiness also waits for
    // the completion event, not just for the call to Initialize.
    return _service && _isInitialized && _service->IsRewardedVideoAvailable();
}

bool MediationAdsController::IsInterstitialAdReady() {
    return _service && _isInitialized && _service->IsInterstitialReady();
}

void MediationAdsController::ShowRewardAds(AdsResultCallback resultCallback, const std::string& placementID) {
    Show(AdsType::Rewarded, std::move(resultCallback), placementID);
}

void MediationAdsController::ShowInterstitial(AdsResultCallback resultCallback,
                                              const std::string& placementID) {
    Show(AdsType::Interstitial, std::move(resultCallback), placementID);
}

void MediationAdsController::Show(AdsType type, AdsResultCallback resultCallback,
                                  const std::string& placementID) {
    bool ready = type == AdsType::Rewarded ? IsRewardedAdReady() : IsInterstitialAdReady();
    // A show that is not ready is answered at once, inside this call, and leaves a show already in
    // progress undisturbed.
    if (!ready) {
        if (resultCallback) resultCallback(AdsResult::Error);
        return;
    }
    // The earlier caller must get its Error before the fields below are overwritten, or its
    // callback would be lost.
    AbandonPendingShow();
    // All state is in place before the service is called, so even an event raised during that call
    // would find the right callback, type and placement.
    _isAdsShowing = true;
    _wasClicked = false;
    _adResultCallback = std::move(resultCallback);
    _placement = placementID;
    _type = type;
    if (type == AdsType::Rewarded)
        _service->ShowRewardedVideo(placementID);
    else
        _service->ShowInterstitial(placementID);
    Analytics::Ads::Show(type, placementID);
}

void MediationAdsController::RaiseResult(const ComplexAdResult& result) {
    // The callback is taken out first, so one show answers once. For a clicked rewarded ad, the
    // click sets the flag, the reward event reports "Clicked" and Success, and the closing event
    // finds no callback and stops at the check below. Moving alone need not empty the member, so
    // it is also set to null.
    AdsResultCallback callback = std::move(_adResultCallback);
    _adResultCallback = nullptr;
    // Settled before the caller hears the result, which may start the next show at once.
    _isAdsShowing = false;
    // Tops up the interstitial after results of either format, since the service does not reload
    // it by itself.
    if (!_service->IsInterstitialReady()) _service->LoadInterstitial();
    if (!callback) return;
    // Reported before the callback runs, because the caller may start another show that overwrites
    // _type and _placement.
    Analytics::Ads::Finished(_type, _placement, result.ToString());
    if (result.Succsess)
        Analytics::Ads::Impression(
            AdsImpressionInfo{result.Info.AdNetwork, result.Info.AdUnit, result.Info.Revenue}, _placement);
    callback(result.Succsess ? AdsResult::Success : AdsResult::Error);
}

void MediationAdsController::OnInterstitialLoadFailed() {
    // Each failed load schedules one retry, so loading goes on until an ad arrives: with two
    // failing loads, the second retry fills. Readiness is checked again after the delay because
    // RaiseResult may have requested a load meanwhile. Tying the delay to this component keeps the
    // captured pointer from being used after destruction.
    engine::rx::AddTo(foundation::Executable::Delay(kLoadRetryDelay,
                                                    [this] {
                                                        if (!_service->IsInterstitialReady())
                                                            _service->LoadInterstitial();
                                                    }),
                      *this);
}

void MediationAdsController::AbandonPendingShow() {
    if (auto callback = std::move(_adResultCallback)) {
        // Cleared before the call, so a callback that starts a show finds nothing pending and is
        // not called again.
        _adResultCallback = nullptr;
        callback(AdsResult::Error);
    }
}

void MediationAdsController::OnDestroy() {
    // Handlers go first, so no service event can reach the controller while it is torn down. The
    // showing flag is reset before the waiting caller hears Error, so it sees no show in progress.
    for (auto& unsubscribe : _unsubscribe) unsubscribe();
    _unsubscribe.clear();
    _isAdsShowing = false;
    AbandonPendingShow();
}

void MediationAdsController::OnApplicationPause(bool paused) {
    // A service may have been set without being initialised; pauses are forwarded only once
    // Initialize has accepted the key.
    if (_service && _initializeCalled) _service->OnApplicationPause(paused);
}

}  // namespace game::services

// The production ads provider: drives an ad mediation service and turns its events into one result per show.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/services/ads_type.h"
#include "game/services/i_ads_provider.h"
#include "game/services/i_mediation_service.h"

namespace game::services {

// A component on an object kept across scene loads. It becomes Ads::Current only once the service has
// initialised and while it is active; inactive, it installs an EmptyAdsProvider. Set the service and the
// settings, then call Initialize before the first frame.
class MediationAdsController final : public engine::Component, public IAdsProvider {
public:
    static constexpr const char* kConsentPreference = "IABTCF_AddtlConsent";
    // The service's own provider id in the additional-consent list.
    static constexpr const char* kConsentProviderId = "2878";
    // The child-protection flag of the network the service mediates.
    static constexpr const char* kNetworkChildProtectionKey = "local_test_network_child_directed";
    static constexpr float kLoadRetryDelay = 1.0f;

    struct ComplexAdResult {
        bool Succsess = false;
        bool Clicked = false;
        MediationAdInfo Info;
        MediationPlacementInfo Placement;
        MediationError Error;

        ComplexAdResult(MediationAdInfo info, MediationError error)
            : Info(std::move(info)), Error(std::move(error)) {}
        ComplexAdResult(MediationAdInfo info, MediationPlacementInfo placement, bool clicked)
            : Succsess(true), Clicked(clicked), Info(std::move(info)), Placement(std::move(placement)) {}
        ComplexAdResult(MediationAdInfo info, bool succsess, bool clicked)
            : Succsess(succsess), Clicked(clicked), Info(std::move(info)) {}
        // "Clicked", "Watched" or "Canceled".
        std::string ToString() const;
    };

    // The service to drive; without one, Initialize uses a LocalMediationService.
    void SetService(std::shared_ptr<IMediationService> service) { _service = std::move(service); }
    const std::shared_ptr<IMediationService>& Service() const { return _service; }
    // The application key issued for this game: 9 lower-case hexadecimal digits. Never logged.
    void SetAppKey(std::string appKey) { _appKey = std::move(appKey); }
    void SetRunTestSuite(bool run) { _runTestSuite = run; }
    void SetIsDebug(bool debug) { _isDebug = debug; }

    // Subscribes to the service, passes consent and privacy flags and initialises it. Once only; a key that
    // is not 9 lower-case hexadecimal digits is refused with an error line and nothing is initialised.
    void Initialize();
    void SetActive(bool active);
    bool IsInitialized() const { return _isInitialized; }
    bool IsActive() const { return _isActive; }
    // What the facade holds for this controller: it answers for the controller while it lives, and
    // afterwards reports nothing ready and ends shows as Error.
    const std::shared_ptr<IAdsProvider>& Provider() const { return _provider; }

    static bool IsValidAppKey(const std::string& key);
    // A diagnostic nothing in the game calls.
    static void ValidateIntegration(IMediationService& service);

    bool IsRewardedAdReady() override;
    bool IsInterstitialAdReady() override;
    bool IsAdsShowing() override { return _isAdsShowing; }
    void ShowRewardAds(AdsResultCallback resultCallback, const std::string& placementID) override;
    void ShowInterstitial(AdsResultCallback resultCallback, const std::string& placementID) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void Show(AdsType type, AdsResultCallback resultCallback, const std::string& placementID);
    void OnInitializationCompleted();
    void ApplyActivity();
    void RaiseResult(const ComplexAdResult& result);
    void OnInterstitialLoadFailed();
    // Ends a show still waiting for its result as Error, so its caller is never left waiting.
    void AbandonPendingShow();
    template <class E, class F>
    void Listen(E& event, F handler);

    std::shared_ptr<IMediationService> _service;
    std::shared_ptr<IAdsProvider> _provider;
    std::string _appKey;
    bool _runTestSuite = false;
    bool _isDebug = false;

    AdsResultCallback _adResultCallback;
    AdsType _type = AdsType::Interstitial;
    std::string _placement;
    bool _wasClicked = false;
    bool _isInitialized = false;
    bool _initializeCalled = false;
    bool _isActive = true;
    bool _isAdsShowing = false;
    std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace game::services

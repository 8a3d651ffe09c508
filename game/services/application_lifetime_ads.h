// Ads tied to the application rather than a screen: one when it regains focus, one when the player idles.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/services/ads_placement_object.h"

namespace game::services {

// One per game, on an object kept across scene loads. It starts disabled; start-up enables it once the
// saved data is ready. A later instance destroys its own object and leaves the first running.
class ApplicationLifetimeAds final : public engine::Component {
public:
    static constexpr float kIdleCheckPeriod = 1.0f;

    // Enables or disables the instance, when there is one.
    static void SetActive(bool isActive);
    static ApplicationLifetimeAds* Instance() { return _instance.Get(); }

    float InactionTime() const { return _inactionTime; }
    float InactionThreshold() const { return _inactionThreshold; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void CheckInaction();

    static engine::Ref<ApplicationLifetimeAds> _instance;

    AdsPlacementObject _onGotFocusAds{AdsPlacement::ApplicationFocusOn};
    AdsPlacementObject _inactionAds{AdsPlacement::Inaction};
    float _inactionTime = 0;
    float _inactionThreshold = 0;
    bool _idleCheckRunning = false;
};

}  // namespace game::services

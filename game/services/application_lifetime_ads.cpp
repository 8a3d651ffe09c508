// Ads tied to the application rather than a screen.
#include "game/services/application_lifetime_ads.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/rx/add_to.h"
#include "engine/rx/frame_streams.h"
#include "game/services/ads.h"

namespace game::services {

engine::Ref<ApplicationLifetimeAds> ApplicationLifetimeAds::_instance;

void ApplicationLifetimeAds::SetActive(bool isActive) {
    if (ApplicationLifetimeAds* self = _instance.Get(); self && !self->IsDestroyRequested())
        self->SetEnabled(isActive);
}

void ApplicationLifetimeAds::Awake() {
    if (ApplicationLifetimeAds* existing = _instance.Get();
        existing && existing != this && !existing->IsDestroyRequested()) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = engine::Ref<ApplicationLifetimeAds>(this);
    engine::Engine::Current().Scenes().DontDestroyOnLoad(GetGameObject());
    SetEnabled(false);
}

void ApplicationLifetimeAds::OnEnable() {
    _onGotFocusAds.SetAsShown();
    _inactionAds.SetAsShown();
    // A negative interval would pass every check even while the player is busy.
    float interval = _inactionAds.GetInterval();
    _inactionThreshold = std::isfinite(interval) && interval > 0 ? interval : 0.0f;
    // One check for the object's whole life: while disabled it finds the idle time frozen.
    if (!_idleCheckRunning) {
        _idleCheckRunning = true;
        engine::rx::AddTo(
            engine::rx::Interval(kIdleCheckPeriod).Subscribe([this](const int64_t&) { CheckInaction(); }),
            *this);
    }
}

void ApplicationLifetimeAds::Update() {
    using engine::platform::Input;
    bool busy = Input::AnyKey() || Input::TouchCount() > 0 || Ads::IsAdsShowing();
    _inactionTime = busy ? 0.0f : _inactionTime + engine::Time::DeltaTime();
}

void ApplicationLifetimeAds::CheckInaction() {
    if (!(_inactionTime > _inactionThreshold)) return;
    _inactionTime = 0;
    _inactionAds.UpdateState();
    if (_inactionAds.IsReadyToFire()) _inactionAds.Show().Forget();
}

void ApplicationLifetimeAds::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        if (!Enabled()) return;
        _onGotFocusAds.UpdateState();
        if (_onGotFocusAds.IsReadyToFire()) {
            _inactionTime = 0;
            _onGotFocusAds.Show().Forget();
        }
    } else if (Ads::IsAdsShowing()) {
        // A full-screen ad takes the focus itself; coming back from it is no reason for another.
        _onGotFocusAds.SetAsShown();
    }
}

}  // namespace game::services

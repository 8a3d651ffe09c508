// The simulated ad screen without a display: keeps what it would show and counts the timed look down
// on the frame loop.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/services/i_ads_screen.h"

namespace game::services {

class HeadlessAdsScreen final : public engine::Component, public IAdsScreen {
public:
    using IAdsScreen::ClickAsync;
    using IAdsScreen::Show;
    void Show() override;
    void ClickAsync(AdsScreenCallback done) override;
    void Show(float showTime, AdsScreenCallback done) override;
    void Hide() override;

    // The player presses OK: the click waiters finish.
    void Click();
    // The player closes the ad before its end: every waiter ends as Closed and the screen hides.
    void Close();

    bool CanvasEnabled() const { return _canvasEnabled; }
    const std::string& Header() const { return _header; }
    bool OkVisible() const { return _okVisible; }
    bool TimerVisible() const { return _timerVisible; }
    const std::string& TimerText() const { return _timerText; }

    void Update() override;
    void OnDestroy() override;

private:
    void Step();
    void EndClickWait(AdsScreenOutcome outcome);
    void EndTimedWait(AdsScreenOutcome outcome);

    bool _canvasEnabled = false;
    std::string _header;
    bool _okVisible = false;
    bool _timerVisible = false;
    std::string _timerText;

    AdsScreenCallback _clickDone;
    AdsScreenCallback _timedDone;
    bool _timing = false;
    float _showTime = 0;
    float _elapsed = 0;
    int _lastStepFrame = -1;
};

}  // namespace game::services

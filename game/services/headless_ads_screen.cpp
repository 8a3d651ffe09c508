// The simulated ad screen without a display.
#include "game/services/headless_ads_screen.h"

#include <fmt/format.h>

#include "engine/core/time.h"

namespace game::services {

void HeadlessAdsScreen::Show() {
    _canvasEnabled = true;
    _header = "Rewarded ADS";
    _okVisible = true;
    _timerVisible = false;
}

void HeadlessAdsScreen::ClickAsync(AdsScreenCallback done) {
    // One waiter at a time: an earlier one must not be left waiting for ever.
    EndClickWait(AdsScreenOutcome::Closed);
    _clickDone = std::move(done);
}

void HeadlessAdsScreen::Click() {
    if (!_canvasEnabled || !_okVisible) return;
    EndClickWait(AdsScreenOutcome::Finished);
}

void HeadlessAdsScreen::Show(float showTime, AdsScreenCallback done) {
    EndTimedWait(AdsScreenOutcome::Closed);
    _canvasEnabled = true;
    _header = "Interstitial ADS";
    _okVisible = false;
    _timerVisible = true;
    _timedDone = std::move(done);
    _timing = true;
    _showTime = showTime;
    _elapsed = 0;
    _lastStepFrame = -1;
    Step();  // the first pass runs at once, the rest once per frame
}

void HeadlessAdsScreen::Update() {
    if (_timing && _lastStepFrame != engine::Time::FrameCount()) Step();
}

void HeadlessAdsScreen::Step() {
    _lastStepFrame = engine::Time::FrameCount();
    if (_elapsed < _showTime) {
        _timerText = fmt::format("{:.2f}", _showTime - _elapsed);
        _elapsed += engine::Time::DeltaTime();
        return;
    }
    Hide();
    EndTimedWait(AdsScreenOutcome::Finished);
}

void HeadlessAdsScreen::Hide() {
    _canvasEnabled = false;
}

void HeadlessAdsScreen::Close() {
    Hide();
    EndClickWait(AdsScreenOutcome::Closed);
    EndTimedWait(AdsScreenOutcome::Closed);
}

void HeadlessAdsScreen::OnDestroy() {
    EndClickWait(AdsScreenOutcome::Closed);
    EndTimedWait(AdsScreenOutcome::Closed);
}

void HeadlessAdsScreen::EndClickWait(AdsScreenOutcome outcome) {
    // Taken out first: the waiter may start a new wait from inside its callback.
    auto done = std::move(_clickDone);
    _clickDone = nullptr;
    if (done) done(outcome);
}

void HeadlessAdsScreen::EndTimedWait(AdsScreenOutcome outcome) {
    _timing = false;
    auto done = std::move(_timedDone);
    _timedDone = nullptr;
    if (done) done(outcome);
}

}  // namespace game::services

// The screen the simulated provider shows its ads on: a rewarded look with an OK button, or a timed look.
#pragma once

#include <functional>

namespace game::services {

// How a wait on the screen ended: run to its end (OK pressed, time up), or closed before that (the
// player closed it, or the screen went away).
enum class AdsScreenOutcome { Finished, Closed };

using AdsScreenCallback = std::function<void(AdsScreenOutcome)>;

class IAdsScreen {
public:
    virtual ~IAdsScreen() = default;
    // Rewarded look: header "Rewarded ADS", the OK button shown, the timer hidden.
    virtual void Show() = 0;
    // Calls done once, at the next press of OK (or with Closed when the screen closes first).
    virtual void ClickAsync(AdsScreenCallback done) = 0;
    // Interstitial look: header "Interstitial ADS", OK hidden, the timer counting down showTime seconds of
    // game time; then the screen hides itself and calls done.
    virtual void Show(float showTime, AdsScreenCallback done) = 0;
    virtual void Hide() = 0;
};

}  // namespace game::services

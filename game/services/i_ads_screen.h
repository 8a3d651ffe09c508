// The screen the simulated provider shows its ads on: a rewarded look with an OK button, or a timed look.
#pragma once

#include <functional>

#include "engine/tasks/completion_source.h"
#include "engine/tasks/task.h"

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

    // The awaitable forms of the two waits.
    engine::tasks::Task<AdsScreenOutcome> ClickAsync() {
        engine::tasks::CompletionSource<AdsScreenOutcome> source;
        ClickAsync([source](AdsScreenOutcome outcome) { source.TrySetResult(outcome); });
        return source.Task();
    }
    engine::tasks::Task<AdsScreenOutcome> Show(float showTime) {
        engine::tasks::CompletionSource<AdsScreenOutcome> source;
        Show(showTime, [source](AdsScreenOutcome outcome) { source.TrySetResult(outcome); });
        return source.Task();
    }
};

}  // namespace game::services

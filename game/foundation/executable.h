// Delayed, per-frame and after-physics execution on the main thread, each cancelled by its handle.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/task.h"

namespace game::foundation {

// Every helper returns a handle (except the task form of WaitForTrue); disposing it before the work is
// done cancels what is still pending, and disposing it later does nothing. The first step of a
// per-frame helper runs in an Update after the call, never inside it. Exceptions thrown by the actions
// are not caught here: the frame loop logs them.
class Executable {
public:
    // Tick period of Lerp01RealTime; each tick also advances the lerp by exactly this (0.01 s).
    static constexpr std::chrono::milliseconds ForRealTimeDelta{10};

    // Runs action once after `seconds` of game time, or of real time when ignoreTimeScale.
    static engine::rx::DisposablePtr Delay(float seconds, std::function<void()> action,
                                           bool ignoreTimeScale = false);

    // Calls action with the progress 0..1 once per frame on game time: first 0, then the summed frame
    // deltas over duration, clamped; on the frame after the one that reached 1, action(1) once more and
    // then onComplete. A duration of zero or less (or not a number) has no progress to make: the first
    // frame calls action(1) and onComplete.
    static engine::rx::DisposablePtr Lerp01(float duration, std::function<void(float)> action,
                                            std::function<void()> onComplete = nullptr);
    // The same on real-time ticks of ForRealTimeDelta, each counted as exactly 0.01 s whatever has
    // really passed (at most one tick per frame), so the time scale does not slow it.
    static engine::rx::DisposablePtr Lerp01RealTime(float duration, std::function<void(float)> action,
                                                    std::function<void()> onComplete = nullptr);
    // Whole numbers from `from` to `to` over a Lerp01, rounded half to even; ends with `to` twice.
    static engine::rx::DisposablePtr LerpNums(int from, int to, float duration,
                                              std::function<void(int)> progressCallback);

    // Runs doOnTrue on the first frame the condition holds (checked once per frame, never inside the
    // call), after ending its own subscription.
    static engine::rx::DisposablePtr WaitForTrue(std::function<bool()> condition,
                                                 std::function<void()> doOnTrue);
    // Completes on the first frame the condition holds; it cannot be cancelled.
    static engine::tasks::Task<void> WaitForTrue(std::function<bool()> condition);

    // Each frame: doAction while the condition holds; the first frame it does not, ends and runs onComplete.
    static engine::rx::DisposablePtr DoWhile(std::function<bool()> condition, std::function<void()> doAction,
                                             std::function<void()> onComplete = nullptr);
    // Each frame: action until `time` seconds of game time have been counted; the frame after the last
    // action ends and runs onComplete.
    static engine::rx::DisposablePtr DoWhile(float time, std::function<void()> action,
                                             std::function<void()> onComplete = nullptr);

    // onTick on every frame, after a wait of startDelay seconds of game time (the frame that finds the
    // wait over only switches to ticking). Never ends by itself.
    static engine::rx::DisposablePtr DoTick(std::function<void()> onTick, float startDelay = 0);

    // Runs action in the Update of the frame after the next fixed step, so that physics has seen a change
    // first. The handle cancels both stages (before or after the fixed step).
    static engine::rx::DisposablePtr NextFixedAndRegularFrameSync(std::function<void()> action);
    // The same, tied to the owner: the action never runs once the owner is destroyed.
    static engine::rx::DisposablePtr NextFixedAndRegularFrameSync(std::function<void()> action,
                                                                  engine::Component& owner);

    // Writes the numbers of LerpNums as decimal text into a text component (anything with
    // SetText(std::string)). Stops when the component goes.
    class Text {
    public:
        template <class TText>
        requires requires(TText& t) { t.SetText(std::string()); }
        static engine::rx::DisposablePtr LerpNums(int from, int to, float duration, TText& text) {
            engine::Ref<TText> target(&text);
            auto handle = std::make_shared<engine::rx::DisposablePtr>();
            *handle = Executable::LerpNums(from, to, duration, [target, handle](int value) {
                if (TText* t = target.Get())
                    t->SetText(std::to_string(value));
                else if (*handle)
                    (*handle)->Dispose();
            });
            return *handle;
        }
    };
};

}  // namespace game::foundation

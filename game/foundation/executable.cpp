// Delayed, per-frame and after-physics execution on the frame streams.
#include "game/foundation/executable.h"

#include <memory>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/rx/add_to.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/serial_disposable.h"
#include "engine/tasks/completion_source.h"

namespace game::foundation {

using engine::Mathf;
using engine::Time;
using engine::rx::DisposablePtr;
using engine::rx::SerialDisposable;

namespace {

// Builds timed and conditional callbacks on the main-thread streams. Lerp01, Lerp01RealTime and
// LerpNums all end up in the local Lerp, which keeps the progress and decides when the work is
// over. The polling helpers and the two-stage frame sync keep their subscription in a
// SerialDisposable that is also the handle they return. These callbacks empty that slot before
// running the final action, so the action can start new work after the old subscription has been
// ended. The constant here turns the 10 ms tick into seconds: 10 / 1000 = 0.01.
constexpr float kRealTimeStep = static_cast<float>(Executable::ForRealTimeDelta.count()) / 1000.0f;

// The handle of a per-frame helper is a slot its own callback can empty when the work is done; the
// callback holds it strongly so that a caller may drop the handle without stopping the work.
using Self = std::shared_ptr<SerialDisposable>;

// Time is counted by adding step() on each tick, not measured, so ticks and step must belong
// together: frame deltas with the frame stream, the fixed 0.01 with the interval. With duration
// 0.02 and step 0.01 the ticks report 0, 0.5 and 1; a fourth tick reports 1 again and calls
// onComplete.
DisposablePtr Lerp(engine::rx::Observable<int64_t> ticks, float duration, float (*step)(),
                   std::function<void(float)> action, std::function<void()> onComplete) {
    auto self = std::make_shared<SerialDisposable>();
    // Zero, negative or not-a-number durations would divide into NaN or never reach 1.
    const bool nothingToLerp = !(duration > 0.0f);
    float lerpValue = 0.0f;
    float passedTime = 0.0f;
    self->SetDisposable(ticks.Subscribe([=](const int64_t&) mutable {
        if (!nothingToLerp && lerpValue < 1.0f) {
            lerpValue = Mathf::Clamp01(passedTime / duration);
            action(lerpValue);
            // Time advances after the report, which is why the first value is 0 and not one step
            // further.
            passedTime += step();
            return;
        }
        self->Dispose();
        action(1.0f);
        if (onComplete) onComplete();
    }));
    return self;
}

float FrameDelta() {
    return Time::DeltaTime();
}
float RealTimeStep() {
    return kRealTimeStep;
}

}  // namespace

DisposablePtr Executable::Delay(float seconds, std::function<void()> action, bool ignoreTimeScale) {
    auto scheduler = ignoreTimeScale ? engine::rx::Scheduler::MainThreadIgnoreTimeScale
                                     : engine::rx::Scheduler::MainThread;
    // The tick itself is ignored and the action hangs on the timer's completion. An empty action
    // is accepted: the wait then simply ends.
    return engine::rx::Timer(seconds, scheduler)
        .Subscribe([](const int64_t&) {},
                   [action = std::move(action)] {
                       if (action) action();
                   });
}

DisposablePtr Executable::Lerp01(float duration, std::function<void(float)> action,
                                 std::function<void()> onComplete) {
    return Lerp(engine::rx::EveryUpdate(), duration, &FrameDelta, std::move(action), std::move(onComplete));
}

DisposablePtr Executable::Lerp01RealTime(float duration, std::function<void(float)> action,
                                         std::function<void()> onComplete) {
    return Lerp(engine::rx::Interval(kRealTimeStep, engine::rx::Scheduler::MainThreadIgnoreTimeScale),
                duration, &RealTimeStep, std::move(action), std::move(onComplete));
}

DisposablePtr Executable::LerpNums(int from, int to, float duration,
                                   std::function<void(int)> progressCallback) {
    const float a = static_cast<float>(from);
    const float b = static_cast<float>(to);
    return Lerp01(duration, [a, b, progressCallback = std::move(progressCallback)](float p) {
        // Counting down works as well, since b - a may be negative: from 10 to 0 at p = 0.25 gives
        // 7.5, which rounds to 8.
        progressCallback(Mathf::RoundToInt(a + (b - a) * Mathf::Clamp01(p)));
    });
}

DisposablePtr Executable::WaitForTrue(std::function<bool()> condition, std::function<void()> doOnTrue) {
    auto self = std::make_shared<SerialDisposable>();
    self->SetDisposable(engine::rx::EveryUpdate().Subscribe(
        [self, condition = std::move(condition), doOnTrue = std::move(doOnTrue)](const int64_t&) {
            if (!condition()) return;
            self->Dispose();
            doOnTrue();
        }));
    return self;
}

engine::tasks::Task<void> Executable::WaitForTrue(std::function<bool()> condition) {
    engine::tasks::CompletionSource<void> source;
    // The handle is dropped here, yet polling goes on because the callback itself holds the slot.
    WaitForTrue(std::move(condition), [source] { source.TrySetResult(); });
    return source.Task();
}

DisposablePtr Executable::DoWhile(std::function<bool()> condition, std::function<void()> doAction,
                                  std::function<void()> onComplete) {
    auto self = std::make_shared<SerialDisposable>();
    self->SetDisposable(engine::rx::EveryUpdate().Subscribe(
        [self, condition = std::move(condition), doAction = std::move(doAction),
         onComplete = std::move(onComplete)](const int64_t&) {
            if (condition()) {
                doAction();
                return;
            }
            self->Dispose();
            if (onComplete) onComplete();
        }));
    return self;
}

DisposablePtr Executable::DoWhile(float time, std::function<void()> action,
                                  std::function<void()> onComplete) {
    auto self = std::make_shared<SerialDisposable>();
    float passedTime = 0.0f;
    self->SetDisposable(engine::rx::EveryUpdate().Subscribe([=](const int64_t&) mutable {
        // With time = 1 and frames of 0.5 s the action runs on two frames and the third one ends
        // the loop. A time of zero or less skips the action and completes on the first frame.
        if (passedTime < time) {
            passedTime += Time::DeltaTime();
            action();
            return;
        }
        self->Dispose();
        if (onComplete) onComplete();
    }));
    return self;
}

DisposablePtr Executable::DoTick(std::function<void()> onTick, float startDelay) {
    if (startDelay <= 0.0f)
        return engine::rx::EveryUpdate().Subscribe(
            [onTick = std::move(onTick)](const int64_t&) { onTick(); });
    bool ticking = false;
    float passedTime = 0.0f;
    return engine::rx::EveryUpdate().Subscribe([=](const int64_t&) mutable {
        // With startDelay = 1 and frames of 0.5 s, two frames count the wait, the third sets the
        // flag, and onTick first runs on the fourth.
        if (ticking) {
            onTick();
        } else if (passedTime >= startDelay) {
            ticking = true;
        } else {
            passedTime += Time::DeltaTime();
        }
    });
}

DisposablePtr Executable::NextFixedAndRegularFrameSync(std::function<void()> action) {
    auto self = std::make_shared<SerialDisposable>();
    bool stepped = false;
    self->SetDisposable(engine::rx::EveryFixedUpdate().Subscribe(
        [self, action = std::move(action), stepped](const int64_t&) mutable {
            // Only the first fixed step may set up the second stage; the flag keeps a further step
            // from scheduling the action twice.
            if (stepped) return;
            stepped = true;
            // Replacing the slot's content ends the fixed-step subscription; the handle now cancels the
            // second stage.
            self->SetDisposable(engine::rx::NextFrame().Subscribe([self, action](const int64_t&) {
                self->Dispose();
                action();
            }));
        }));
    return self;
}

DisposablePtr Executable::NextFixedAndRegularFrameSync(std::function<void()> action,
                                                       engine::Component& owner) {
    auto handle = NextFixedAndRegularFrameSync(std::move(action));
    // One registration covers both stages, because the handle is the slot itself and stays the
    // same object when its content is replaced.
    engine::rx::AddTo(handle, owner);
    return handle;
}

}  // namespace game::foundation

// Frame-loop streams: the hooks that raise them and the timers' clocks.
#include "engine/rx/frame_streams.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::rx {

namespace {
// Float deltas summed in double fall a hair short of round numbers (3 x 0.02f < 0.06f).
constexpr double kTimeTolerance = 1e-6;

// Nothing is registered until Subscribe: each subscription looks up the engine current at that
// moment and adds its own entry, so two subscribers to one Timer count separately.
Observable<int64_t> Make(FrameStreams::Kind kind, double seconds, Scheduler scheduler) {
    return Observable<int64_t>([=](const ObserverPtr<int64_t>& o) {
        return Engine::Current().Service<FrameStreams>().Add(kind, seconds, scheduler, o);
    });
}
}  // namespace

Observable<int64_t> EveryUpdate() {
    return Make(FrameStreams::Kind::EveryUpdate, 0, Scheduler::MainThread);
}
Observable<int64_t> EveryFixedUpdate() {
    return Make(FrameStreams::Kind::EveryFixedUpdate, 0, Scheduler::MainThread);
}
Observable<int64_t> EveryLateUpdate() {
    return Make(FrameStreams::Kind::EveryLateUpdate, 0, Scheduler::MainThread);
}
Observable<int64_t> NextFrame() {
    return Make(FrameStreams::Kind::NextFrame, 0, Scheduler::MainThread);
}
Observable<int64_t> Timer(float seconds, Scheduler scheduler) {
    return Make(FrameStreams::Kind::Timer, seconds, scheduler);
}
Observable<int64_t> Interval(float period, Scheduler scheduler) {
    return Make(FrameStreams::Kind::Interval, period, scheduler);
}

// State of one subscription. The lists own it and a Handle only watches it, so once it is pruned
// the handle reads as disposed.
struct FrameStreams::Entry {
    Kind kind;
    ObserverPtr<int64_t> observer;
    bool active = true;
    int frame = 0;      // frame of the subscription (NextFrame)
    double due = 0;     // next firing time (Timer, Interval)
    double period = 0;  // Interval
    int64_t ticks = 0;  // Interval
};

class FrameStreams::Handle final : public IDisposable {
public:
    explicit Handle(std::weak_ptr<Entry> entry) : _entry(std::move(entry)) {}
    void Dispose() override {
        if (auto e = _entry.lock()) {
            // Only marks the entry; erasing it here would shift the list under a pass that may be
            // running. A later prune drops it.
            e->active = false;
            // Lets go of what the observer captured without waiting for that prune.
            e->observer = nullptr;
        }
        _entry.reset();
    }
    bool IsDisposed() const override {
        auto e = _entry.lock();
        return !e || !e->active;
    }

private:
    std::weak_ptr<Entry> _entry;
};

FrameStreams::FrameStreams() : _engine(Engine::Current()) {
    _hooks.push_back(_engine.AddHook(HookSlots::FrameStreams, [this] { RunFrame(); }));
    _hooks.push_back(
        _engine.AddHook(HookSlots::FixedStreams, [this] { RunEvery(_fixed, _engine.GetTime().frameCount); }));
    _hooks.push_back(
        _engine.AddHook(HookSlots::LateStreams, [this] { RunEvery(_late, _engine.GetTime().frameCount); }));
    _hooks.push_back(
        _engine.AddHook(HookSlots::GameTimers, [this] { RunTimers(_gameTimers, Scheduler::MainThread); }));
    _hooks.push_back(_engine.AddHook(
        HookSlots::RealTimers, [this] { RunTimers(_realTimers, Scheduler::MainThreadIgnoreTimeScale); }));
}

FrameStreams::~FrameStreams() {
    // The hooks capture this, so they are removed before the lists they walk are destroyed.
    for (int id : _hooks) _engine.RemoveHook(id);
}

double FrameStreams::Now(Scheduler scheduler) const {
    const TimeState& t = _engine.GetTime();
    return scheduler == Scheduler::MainThread ? t.elapsed : t.unscaledElapsed;
}

DisposablePtr FrameStreams::Add(Kind kind, double seconds, Scheduler scheduler,
                                const ObserverPtr<int64_t>& observer) {
    auto e = std::make_shared<Entry>();
    e->kind = kind;
    e->observer = observer;
    e->frame = _engine.GetTime().frameCount;
    e->period = seconds;
    // A 0.5 second timer subscribed at 2.0 on its clock is due at 2.5.
    e->due = Now(scheduler) + seconds;
    switch (kind) {
        case Kind::EveryUpdate:
        case Kind::NextFrame:
            _frame.push_back(e);
            break;
        case Kind::EveryFixedUpdate:
            _fixed.push_back(e);
            break;
        case Kind::EveryLateUpdate:
            _late.push_back(e);
            break;
        case Kind::Timer:
        case Kind::Interval:
            (scheduler == Scheduler::MainThread ? _gameTimers : _realTimers).push_back(e);
            break;
    }
    return std::make_shared<Handle>(e);
}

namespace {

// One emission; the observer is held for the call since it may dispose itself.
void Emit(const ObserverPtr<int64_t>& observer, int64_t value, bool complete) {
    if (!observer) return;
    // OnNext and OnCompleted have separate try blocks, so an observer that throws on its value
    // still hears the completion.
    try {
        observer->OnNext(value);
    } catch (...) {
        Debug::LogCurrentException("stream");
    }
    if (!complete) return;
    try {
        observer->OnCompleted();
    } catch (...) {
        Debug::LogCurrentException("stream");
    }
}

// Called after a pass has finished its loop, because erasing shifts the entries that the loop
// reaches by index.
template <class E>
void Prune(std::vector<std::shared_ptr<E>>& list) {
    std::erase_if(list, [](const std::shared_ptr<E>& e) { return !e->active; });
}

}  // namespace

void FrameStreams::RunFrame() {
    if (_frame.empty()) return;
    const int frame = _engine.GetTime().frameCount;
    // Subscriptions made during the pass are appended and wait for the next one.
    const size_t count = _frame.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, not a reference: an observer that subscribes may make the vector reallocate.
        std::shared_ptr<Entry> e = _frame[i];
        // An observer called earlier in this pass may have disposed this entry.
        if (!e->active) continue;
        if (e->kind == Kind::NextFrame) {
            // Subscribed in frame 7 before this hook runs, it is passed over in frame 7 and emits
            // 8 in the next one.
            if (frame <= e->frame) continue;
            // Cleared before the emission, so the handle already reads as disposed while the
            // observer runs.
            e->active = false;
            auto observer = std::move(e->observer);
            Emit(observer, frame, true);
        } else {
            auto observer = e->observer;
            Emit(observer, frame, false);
        }
    }
    Prune(_frame);
}

// Shared by the fixed and late lists, with the same snapshot rule as RunFrame. If the hook runs
// more than once in a frame, the value repeats.
void FrameStreams::RunEvery(std::vector<std::shared_ptr<Entry>>& list, int frame) {
    if (list.empty()) return;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Entry> e = list[i];
        if (!e->active) continue;
        auto observer = e->observer;
        Emit(observer, frame, false);
    }
    Prune(list);
}

void FrameStreams::RunTimers(std::vector<std::shared_ptr<Entry>>& list, Scheduler scheduler) {
    if (list.empty()) return;
    // Read once, so the whole pass compares against the same time.
    const double now = Now(scheduler);
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Entry> e = list[i];
        // Without the tolerance, a clock sum landing just short of the due time would fire a pass
        // late.
        if (!e->active || now + kTimeTolerance < e->due) continue;
        if (e->kind == Kind::Timer) {
            e->active = false;
            auto observer = std::move(e->observer);
            Emit(observer, 0, true);
        } else {
            // Steps from the old due time, not from now, to keep the rhythm: with period 1 and due
            // 5, a pass at 5.3 sets 6, not 6.3.
            e->due += e->period;
            // Still not ahead of now, so at least a whole period was missed: with period 1 and due
            // 5, a pass at 7.4 first gets 6, then 8.4. A zero period always ends up here and ticks
            // once per pass.
            if (e->due <= now + kTimeTolerance) e->due = now + e->period;
            auto observer = e->observer;
            // The first tick is 0 and falls due one full period after subscribing.
            Emit(observer, e->ticks++, false);
        }
    }
    Prune(list);
}

}  // namespace engine::rx

// Streams driven by the frame loop: every update, every fixed step, the next frame, timers, intervals.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/rx/observable.h"

namespace engine::rx {

// The clock a timer or an interval counts on: scaled game time, or real time that ignores the time scale.
enum class Scheduler { MainThread, MainThreadIgnoreTimeScale };

// Each stream starts counting when it is subscribed, on the current engine; its first value comes in a
// later pass of its hook, never inside Subscribe. An exception thrown by an observer is logged and the
// frame goes on.
//
// Every Update, in subscription order (the FrameStreams hook slot); the value is the engine's frame count.
Observable<int64_t> EveryUpdate();
// Every fixed step (the FixedStreams hook slot); the value is the engine's frame count.
Observable<int64_t> EveryFixedUpdate();
// Every LateUpdate, after everything that moves in Update and before the cameras (the LateStreams hook
// slot): for what follows another object's pose.
Observable<int64_t> EveryLateUpdate();
// Once, in the Update of the first frame after the one it was subscribed in; then completes.
Observable<int64_t> NextFrame();
// Once (value 0) when `seconds` have passed on the scheduler's clock, then completes. Game-time timers
// run in the GameTimers hook slot, real-time ones in RealTimers.
Observable<int64_t> Timer(float seconds, Scheduler scheduler = Scheduler::MainThread);
// Ticks 0, 1, 2, ... every `period` seconds on the scheduler's clock, at most once per frame; a frame
// that falls more than a period behind drops the backlog and counts the next period from now.
Observable<int64_t> Interval(float period, Scheduler scheduler = Scheduler::MainThread);

// The engine service behind those streams.
class FrameStreams final : public EngineService {
public:
    enum class Kind { EveryUpdate, NextFrame, EveryFixedUpdate, EveryLateUpdate, Timer, Interval };
    FrameStreams();
    ~FrameStreams() override;

    DisposablePtr Add(Kind kind, double seconds, Scheduler scheduler, const ObserverPtr<int64_t>& observer);
    // Seconds on the scheduler's clock in the current frame.
    double Now(Scheduler scheduler) const;

private:
    struct Entry;
    class Handle;
    void RunFrame();
    static void RunEvery(std::vector<std::shared_ptr<Entry>>& list, int frame);
    void RunTimers(std::vector<std::shared_ptr<Entry>>& list, Scheduler scheduler);

    Engine& _engine;
    std::vector<int> _hooks;
    std::vector<std::shared_ptr<Entry>> _frame;
    std::vector<std::shared_ptr<Entry>> _fixed;
    std::vector<std::shared_ptr<Entry>> _late;
    std::vector<std::shared_ptr<Entry>> _gameTimers;
    std::vector<std::shared_ptr<Entry>> _realTimers;
};

}  // namespace engine::rx

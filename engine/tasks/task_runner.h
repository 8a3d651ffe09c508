// The engine service that resumes tasks from the frame loop and owns every suspended coroutine frame.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tasks/task.h"
#include "engine/tasks/wait_condition.h"

namespace engine::tasks {

// Waits are checked in registration order: the TaskWaits hook slot for frames, delays, yields and
// conditions; FixedTaskWaits for the next fixed step. A wait registered during a pass is first
// checked in the next pass. A finished wait completes its task there, which resumes its awaiter at once.
// Destroying the runner (with the engine) destroys every coroutine frame still suspended, newest first,
// without resuming any. A wait's record and outcome come from the engine's block pool and its condition
// is held in place, so a wait (and its cancellation) costs no heap allocation.
class TaskRunner final : public EngineService {
public:
    enum class Kind { NextFrame, Delay, Yield, Until, While, FixedStep };
    struct WaitRequest {
        Kind kind = Kind::Yield;
        double seconds = 0;            // Delay
        bool ignoreTimeScale = false;  // Delay
        WaitCondition condition;       // Until: done when it returns true; While: when it returns false
    };

    TaskRunner();
    ~TaskRunner() override;

    // A task that ends when the wait is over, or canceled by the token.
    Task<void> Wait(WaitRequest request, const CancellationToken& token);

    void Register(const std::shared_ptr<detail::FrameLink>& link);
    void Unregister(detail::FrameLink& link);
    size_t SuspendedFrames() const { return _frames.size(); }

private:
    struct Entry;
    // A wait as its pass sees it: what a frame checks of a delay or a frame count is in the list itself,
    // so a pass reads a waiting entry only once its time has come (or for its condition).
    struct Slot {
        std::shared_ptr<Entry> entry;
        double due = 0;  // Delay
        int frame = 0;   // NextFrame: the frame it was made in
        Kind kind = Kind::Yield;
        bool unscaled = false;  // Delay on real time
        bool ended = false;     // completed, or found cancelled, by a pass
    };
    struct WaitList {
        std::vector<Slot> slots;
        bool ended = false;  // a slot ended since the list was last tidied
    };
    static void CancelEntry(Entry* e);
    void Run(WaitList& list);

    Engine& _engine;
    std::vector<int> _hooks;
    WaitList _update;
    WaitList _fixed;
    bool _cancelled = false;  // a wait was cancelled: the next tidying of each list looks at its entries
    std::map<uint64_t, detail::FrameLink*> _frames;
    uint64_t _nextFrame = 0;
    int _passDepth = 0;  // passes under way (a resumed task may run a frame of its own)
};

}  // namespace engine::tasks

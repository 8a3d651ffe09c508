// The engine service that resumes tasks from the frame loop and owns every suspended coroutine frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tasks/task.h"

namespace engine::tasks {

// Waits are checked in registration order: the TaskWaits hook slot for frames, delays, yields and
// conditions; FixedTaskWaits for the next fixed step. A wait registered during a pass is first
// checked in the next pass. A finished wait completes its task there, which resumes its awaiter at once.
// Destroying the runner (with the engine) destroys every coroutine frame still suspended, newest first,
// without resuming any.
class TaskRunner final : public EngineService {
public:
    enum class Kind { NextFrame, Delay, Yield, Until, FixedStep };
    struct WaitRequest {
        Kind kind = Kind::Yield;
        double seconds = 0;               // Delay
        bool ignoreTimeScale = false;     // Delay
        std::function<bool()> condition;  // Until: done when it returns true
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
    void RunUpdate();
    void RunFixed();
    void Run(std::vector<std::shared_ptr<Entry>>& list);
    bool Ready(Entry& e);

    Engine& _engine;
    std::vector<int> _hooks;
    std::vector<std::shared_ptr<Entry>> _update;
    std::vector<std::shared_ptr<Entry>> _fixed;
    std::map<uint64_t, detail::FrameLink*> _frames;
    uint64_t _nextFrame = 0;
    int _passDepth = 0;  // passes under way (a resumed task may run a frame of its own)
};

}  // namespace engine::tasks

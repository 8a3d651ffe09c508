// Frame-loop waits and the registry of coroutine frames.
#include "engine/tasks/task_runner.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::tasks {

namespace {
// Float deltas summed in double fall a hair short of round numbers (3 x 0.02f < 0.06f).
constexpr double kTimeTolerance = 1e-6;
}  // namespace

namespace detail {

void RegisterFrame(const std::shared_ptr<FrameLink>& link) {
    if (Engine::HasCurrent()) Engine::Current().Service<TaskRunner>().Register(link);
}

void UnregisterFrame(FrameLink& link) {
    if (link.runner) link.runner->Unregister(link);
}

}  // namespace detail

struct TaskRunner::Entry {
    WaitRequest request;
    std::shared_ptr<detail::TaskState<void>> state = std::make_shared<detail::TaskState<void>>();
    rx::DisposablePtr registration;
    int frame = 0;
    double due = 0;
    bool active = true;
};

TaskRunner::TaskRunner() : _engine(Engine::Current()) {
    _hooks.push_back(_engine.AddHook(HookSlots::TaskWaits, [this] { RunUpdate(); }));
    _hooks.push_back(_engine.AddHook(HookSlots::FixedTaskWaits, [this] { RunFixed(); }));
}

TaskRunner::~TaskRunner() {
    for (int id : _hooks) _engine.RemoveHook(id);
    // Destroying a frame runs its locals' destructors, which may start or end other frames: take one at
    // a time until none is left.
    while (!_frames.empty()) {
        auto it = std::prev(_frames.end());
        detail::FrameLink* link = it->second;
        _frames.erase(it);
        link->runner = nullptr;
        link->alive = false;
        link->handle.destroy();
    }
    _update.clear();
    _fixed.clear();
}

void TaskRunner::Register(const std::shared_ptr<detail::FrameLink>& link) {
    link->runner = this;
    link->sequence = ++_nextFrame;
    _frames[link->sequence] = link.get();
}

void TaskRunner::Unregister(detail::FrameLink& link) {
    _frames.erase(link.sequence);
    link.runner = nullptr;
}

Task<void> TaskRunner::Wait(WaitRequest request, const CancellationToken& token) {
    if (token.IsCancellationRequested()) return FromCanceled();
    auto e = std::make_shared<Entry>();
    const TimeState& time = _engine.GetTime();
    e->frame = time.frameCount;
    if (request.kind == Kind::Delay)
        e->due = (request.ignoreTimeScale ? time.unscaledElapsed : time.elapsed) + request.seconds;
    e->request = std::move(request);
    std::weak_ptr<Entry> weak = e;
    e->registration = token.Register([weak] {
        auto entry = weak.lock();
        if (!entry || !entry->active) return;
        entry->active = false;
        entry->request.condition = nullptr;
        entry->state->TryCancel();
    });
    (e->request.kind == Kind::FixedStep ? _fixed : _update).push_back(e);
    return Task<void>(e->state);
}

bool TaskRunner::Ready(Entry& e) {
    const TimeState& time = _engine.GetTime();
    switch (e.request.kind) {
        case Kind::NextFrame:
            return time.frameCount > e.frame;
        case Kind::Delay:
            return (e.request.ignoreTimeScale ? time.unscaledElapsed : time.elapsed) + kTimeTolerance >=
                   e.due;
        case Kind::Yield:
        case Kind::FixedStep:
            return true;
        case Kind::Until:
            return e.request.condition();
    }
    return true;
}

void TaskRunner::Run(std::vector<std::shared_ptr<Entry>>& list) {
    if (list.empty()) return;
    // Waits registered during the pass are checked from the next one: only the first `count` are looked
    // at. Entries leave the list only after the outermost pass, so the places stay put meanwhile; the
    // pass copies nothing (a frame of waiting content allocates nothing).
    const size_t count = list.size();
    ++_passDepth;
    for (size_t i = 0; i < count; ++i) {
        if (!list[i]->active) continue;
        bool ready = false;
        std::exception_ptr error;
        try {
            ready = Ready(*list[i]);
        } catch (...) {
            error = std::current_exception();
        }
        if (!ready && !error) continue;
        const std::shared_ptr<Entry> e = list[i];  // the resumed code may add waits and move the list
        e->active = false;
        e->request.condition = nullptr;
        if (e->registration) e->registration->Dispose();
        // Resumes the awaiting coroutine here; its exceptions stay inside its own task.
        if (error)
            e->state->TryFail(error);
        else
            e->state->TrySucceed();
    }
    if (--_passDepth == 0) std::erase_if(list, [](const std::shared_ptr<Entry>& e) { return !e->active; });
}

void TaskRunner::RunUpdate() {
    Run(_update);
}
void TaskRunner::RunFixed() {
    Run(_fixed);
}

}  // namespace engine::tasks

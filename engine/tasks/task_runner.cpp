// Frame-loop waits and the registry of coroutine frames.
#include "engine/tasks/task_runner.h"

#include <algorithm>
#include <utility>

#include "engine/core/block_pool.h"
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
    std::shared_ptr<detail::TaskState<void>> state = std::allocate_shared<detail::TaskState<void>>(
        engine::detail::PoolAllocator<detail::TaskState<void>>());
    TaskRunner* runner = nullptr;
    CancellationToken token;
    uint64_t registration = 0;  // the token's id for CancelEntry while the wait is on
    bool active = true;

    Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    // The token must never call an entry that is gone (a wait dropped with the runner).
    ~Entry() { EndRegistration(); }
    void EndRegistration() {
        token.Unregister(registration);
        registration = 0;
    }
};

void TaskRunner::CancelEntry(Entry* e) {
    e->registration = 0;  // the token forgets its callbacks as it runs them
    if (!e->active) return;
    e->active = false;
    e->request.condition.Reset();
    e->runner->_cancelled = true;
    const auto state = e->state;
    state->TryCancel();
}

TaskRunner::TaskRunner() : _engine(Engine::Current()) {
    _hooks.push_back(_engine.AddHook(HookSlots::TaskWaits, [this] { Run(_update); }));
    _hooks.push_back(_engine.AddHook(HookSlots::FixedTaskWaits, [this] { Run(_fixed); }));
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
    _update.slots.clear();
    _fixed.slots.clear();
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
    // The list keeps the entry until the pass after its wait ends; the token holds a plain pointer, taken
    // back when the wait ends or the entry goes.
    auto e = std::allocate_shared<Entry>(engine::detail::PoolAllocator<Entry>());
    e->runner = this;
    const TimeState& time = _engine.GetTime();
    Slot slot;
    slot.kind = request.kind;
    slot.frame = time.frameCount;
    slot.unscaled = request.ignoreTimeScale;
    if (request.kind == Kind::Delay)
        slot.due = (slot.unscaled ? time.unscaledElapsed : time.elapsed) + request.seconds;
    e->request = std::move(request);
    if (token.CanBeCanceled()) {
        e->token = token;
        e->registration = token.Listen([entry = e.get()] { CancelEntry(entry); });
    }
    slot.entry = e;
    (slot.kind == Kind::FixedStep ? _fixed : _update).slots.push_back(std::move(slot));
    return Task<void>(e->state);
}

void TaskRunner::Run(WaitList& list) {
    // Waits registered during the pass are checked from the next one: only the first `count` are looked
    // at. Slots leave the list only after the outermost pass, so the places stay put meanwhile; the pass
    // copies nothing (a frame of waiting content allocates nothing).
    const size_t count = list.slots.size();
    if (count == 0) return;
    const TimeState& time = _engine.GetTime();
    ++_passDepth;
    for (size_t i = 0; i < count; ++i) {
        const Slot& slot = list.slots[i];
        if (slot.ended) continue;
        const Kind kind = slot.kind;
        if (kind == Kind::Delay &&
            (slot.unscaled ? time.unscaledElapsed : time.elapsed) + kTimeTolerance < slot.due)
            continue;
        if (kind == Kind::NextFrame && time.frameCount <= slot.frame) continue;
        const std::shared_ptr<Entry> e = slot.entry;  // the resumed code may add waits and move the list
        if (!e->active) {
            list.slots[i].ended = true;
            list.ended = true;
            continue;
        }
        std::exception_ptr error;
        if (kind == Kind::Until || kind == Kind::While) {
            bool done = false;
            try {
                done = e->request.condition() == (kind == Kind::Until);
            } catch (...) {
                error = std::current_exception();
            }
            if (!done && !error) continue;
        }
        list.slots[i].ended = true;
        list.ended = true;
        e->active = false;
        e->request.condition.Reset();
        e->EndRegistration();
        // Resumes the awaiting coroutine here; its exceptions stay inside its own task.
        if (error)
            e->state->TryFail(error);
        else
            e->state->TrySucceed();
    }
    if (--_passDepth > 0) return;
    // A cancelled wait is only found by reading its entry, which is done for all of them only after a
    // cancellation.
    const bool cancelled = std::exchange(_cancelled, false);
    if (cancelled) {
        _update.ended = _fixed.ended = true;
        for (WaitList* other : {&_update, &_fixed})
            for (Slot& s : other->slots)
                if (!s.entry->active) s.ended = true;
    }
    if (!list.ended) return;
    list.ended = false;
    std::erase_if(list.slots, [](const Slot& s) { return s.ended; });
}

}  // namespace engine::tasks

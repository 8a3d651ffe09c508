// Advancing step sequences, with the sequences they yield, once per frame.
#include "engine/tasks/step_runner.h"

#include <algorithm>
#include <stdexcept>

namespace engine::tasks {

struct StepRunner::Entry {
    // The running chain: the outermost sequence first, the one being advanced last.
    std::vector<StepSequencePtr> stack;
    std::shared_ptr<detail::TaskState<void>> state = std::make_shared<detail::TaskState<void>>();
    rx::DisposablePtr registration;
    int frame = 0;  // the frame of the first advance, which the Update pass of that frame skips
    bool active = true;
    bool advancing = false;
};

StepRunner::StepRunner() : _engine(Engine::Current()) {
    _hook = _engine.AddHook(HookSlots::StepSequences, [this] { RunUpdate(); });
}

StepRunner::~StepRunner() {
    _engine.RemoveHook(_hook);
    // Releasing a sequence runs its destructors, which may start other runs: take the list first.
    auto entries = std::move(_entries);
    _entries.clear();
    for (auto& e : entries) {
        e->active = false;
        if (e->registration) e->registration->Dispose();
    }
}

StepRunner& StepRunner::Current() {
    return Engine::Current().Service<StepRunner>();
}

Task<void> StepRunner::Run(StepSequencePtr sequence, CancellationToken token) {
    if (!sequence) throw std::invalid_argument("StepRunner::Run: the sequence is null");
    if (token.IsCancellationRequested()) return FromCanceled();
    auto e = std::make_shared<Entry>();
    e->stack.push_back(std::move(sequence));
    e->frame = _engine.GetTime().frameCount;
    std::weak_ptr<Entry> weak = e;
    e->registration = token.Register([weak] {
        auto entry = weak.lock();
        if (!entry || !entry->active) return;
        entry->active = false;
        // A step that cancels its own run is still on the stack: Advance releases it after the step.
        if (!entry->advancing) entry->stack.clear();
        entry->state->TryCancel();
    });
    Task<void> task(e->state);
    Advance(*e);
    if (e->active) _entries.push_back(e);
    return task;
}

void StepRunner::Advance(Entry& e) {
    std::exception_ptr error;
    bool ended = false;
    e.advancing = true;
    try {
        while (e.active) {
            if (e.stack.empty()) {
                ended = true;
                break;
            }
            StepSequencePtr top = e.stack.back();  // kept alive through its own step
            if (!top->MoveNext()) {
                e.stack.pop_back();
                continue;
            }
            StepSequencePtr next = top->Current();
            if (!next) break;  // one frame
            if (std::find(e.stack.begin(), e.stack.end(), next) != e.stack.end())
                throw std::logic_error(
                    "a step sequence yielded a sequence that is already running in its chain");
            e.stack.push_back(std::move(next));
        }
    } catch (...) {
        error = std::current_exception();
    }
    e.advancing = false;
    if (!e.active) {  // cancelled during the step
        e.stack.clear();
        return;
    }
    if (!error && !ended) return;
    e.active = false;
    e.stack.clear();
    if (e.registration) e.registration->Dispose();
    // Resumes the task's awaiters here.
    if (error)
        e.state->TryFail(error);
    else
        e.state->TrySucceed();
}

void StepRunner::RunUpdate() {
    if (_entries.empty()) return;
    const int frame = _engine.GetTime().frameCount;
    auto snapshot = _entries;  // runs started during the pass advance from the next one
    for (auto& e : snapshot)
        if (e->active && e->frame < frame) Advance(*e);
    std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) { return !e->active; });
}

}  // namespace engine::tasks

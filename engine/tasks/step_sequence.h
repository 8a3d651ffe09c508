// Step sequences: routines that the frame loop advances one step at a time, and coroutines that write them.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>

namespace engine::tasks {

class IStepSequence;
using StepSequencePtr = std::shared_ptr<IStepSequence>;

// A routine advanced one step at a time (StepRunner advances it once per frame). After a step that did
// not end the sequence, Current() says what it waits for: another sequence, which runs to its end before
// this one goes on, or nothing, a wait of one frame.
class IStepSequence {
public:
    virtual ~IStepSequence() = default;
    // Runs the next step; false once the sequence has ended.
    virtual bool MoveNext() = 0;
    virtual StepSequencePtr Current() const = 0;
    // Starts the sequence over where that is supported; otherwise throws std::logic_error.
    virtual void Reset() = 0;
};

namespace detail {
class RoutineSequence;
}

// A step sequence written as a coroutine:
//     StepRoutine Blink(Renderer& r) { r.SetEnabled(false); co_yield nullptr; r.SetEnabled(true); }
// `co_yield nullptr;` waits one frame; `co_yield other;` (a StepSequencePtr or another StepRoutine)
// runs other to its end first. Nothing runs until the first MoveNext (so take parameters by value, not
// by reference to temporaries), and each call of the coroutine function is a fresh walk; an exception thrown
// by the body comes out of the MoveNext that ran it. Handles are shared copies of one sequence, which cannot
// be reset.
class StepRoutine {
public:
    struct promise_type {
        StepRoutine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(StepSequencePtr next) noexcept {
            current = std::move(next);
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        StepSequencePtr current;
        std::exception_ptr error;
    };

    const StepSequencePtr& Ptr() const { return _sequence; }
    operator StepSequencePtr() const { return _sequence; }

private:
    explicit StepRoutine(StepSequencePtr sequence) : _sequence(std::move(sequence)) {}
    StepSequencePtr _sequence;
};

namespace detail {

// Owns the coroutine frame of a StepRoutine.
class RoutineSequence final : public IStepSequence {
public:
    explicit RoutineSequence(std::coroutine_handle<StepRoutine::promise_type> handle) : _handle(handle) {}
    RoutineSequence(const RoutineSequence&) = delete;
    RoutineSequence& operator=(const RoutineSequence&) = delete;
    ~RoutineSequence() override { _handle.destroy(); }

    bool MoveNext() override;
    StepSequencePtr Current() const override { return _handle.promise().current; }
    void Reset() override;

private:
    std::coroutine_handle<StepRoutine::promise_type> _handle;
    bool _running = false;
};

}  // namespace detail

inline StepRoutine StepRoutine::promise_type::get_return_object() {
    return StepRoutine(
        std::make_shared<detail::RoutineSequence>(std::coroutine_handle<promise_type>::from_promise(*this)));
}

}  // namespace engine::tasks

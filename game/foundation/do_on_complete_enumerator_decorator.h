// A step sequence that advances another and calls an action on every advance that finds it ended.
#pragma once

#include <functional>

#include "engine/tasks/step_sequence.h"

namespace game::foundation {

// Reports the wrapped sequence's result, but never what it yields: every step of the decorated sequence
// is a one-frame wait, and sequences the wrapped one yields are not run. Reset resets the wrapped one.
class DoOnCompleteEnumeratorDecorator final : public engine::tasks::IStepSequence {
public:
    DoOnCompleteEnumeratorDecorator(engine::tasks::StepSequencePtr enumerator, std::function<void()> action)
        : _enumerator(std::move(enumerator)), _action(std::move(action)) {}

    bool MoveNext() override {
        const bool more = _enumerator->MoveNext();
        if (!more) _action();
        return more;
    }
    engine::tasks::StepSequencePtr Current() const override { return nullptr; }
    void Reset() override { _enumerator->Reset(); }

private:
    engine::tasks::StepSequencePtr _enumerator;
    std::function<void()> _action;
};

}  // namespace game::foundation

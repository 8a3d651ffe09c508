// Looking up where a change happened and handing it on.
#include "game/foundation/value_change_observer_base.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/foundation/changes_resgistry.h"

namespace game::foundation {

namespace {

// Passes value changes from a stream to a component together with the position they happened at. A
// stream holds the shared handle from AsObserver, which calls the component through a Ref and
// drops the call once the component is gone. OnNext then runs the closure built by ChooseHandler,
// which finds the position in ChangesResgistry and ends in HandleChange or a warning.
class ForwardingObserver final : public engine::rx::IObserver<ValueChange> {
public:
    explicit ForwardingObserver(engine::Ref<ValueChangeObserverBase> target) : _target(std::move(target)) {}
    void OnNext(const ValueChange& value) override {
        if (auto* t = _target.Get()) t->OnNext(value);
    }
    void OnError(std::exception_ptr error) override {
        if (auto* t = _target.Get()) t->OnError(error);
    }
    void OnCompleted() override {
        if (auto* t = _target.Get()) t->OnCompleted();
    }

private:
    engine::Ref<ValueChangeObserverBase> _target;
};

}  // namespace

void ValueChangeObserverBase::ChooseHandler() {
    // Both handlers are members' own closures: they live and die with the component.
    const bool extract = _extractValue;
    // The flag is captured by value, so the handler keeps the choice made here until ChooseHandler
    // runs again.
    _onNext = [this, extract](const ValueChange& change) {
        engine::Vector3 position;
        const bool found = extract ? ChangesResgistry::TryExtractChangePosition(change, position)
                                   : ChangesResgistry::TryGetChangePosition(change, position);
        if (found)
            HandleChange(change, position);
        else
            engine::Debug::LogWarningFormat("[VALUES]: Detected value: {} without position",
                                            change.ToString());
    };
}

void ValueChangeObserverBase::OnNext(const ValueChange& value) {
    // An empty std::function would throw std::bad_function_call when called.
    if (!_onNext) ChooseHandler();  // a change that reaches a component that has not woken yet
    _onNext(value);
}

void ValueChangeObserverBase::OnError(std::exception_ptr error) {
    try {
        // Rethrowing is how the exception behind the pointer is reached; a null pointer must not
        // be rethrown, so it logs nothing.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    } catch (...) {
        engine::Debug::LogException("[VALUES]: unknown error in a stream of changes");
    }
}

const engine::rx::ObserverPtr<ValueChange>& ValueChangeObserverBase::AsObserver() {
    if (!_observer)
        _observer = std::make_shared<ForwardingObserver>(engine::Ref<ValueChangeObserverBase>(this));
    // The reference is to a member, so a caller that may outlive the component must copy the
    // pointer.
    return _observer;
}

}  // namespace game::foundation

// A component that reacts to value changes that happened at a place in the world.
#pragma once

#include <exception>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/rx/observer.h"
#include "game/foundation/value_change.h"

namespace game::foundation {

// Each change is looked up in ChangesResgistry: taken out of it when extractValue is set (the default),
// only read otherwise; the choice is made when the component wakes. With a position the change goes to
// HandleChange; without one the warning "[VALUES]: Detected value: {change} without position" is logged.
class ValueChangeObserverBase : public engine::Component, public engine::rx::IObserver<ValueChange> {
public:
    void OnNext(const ValueChange& value) override;
    // Logs the error.
    void OnError(std::exception_ptr error) override;
    void OnCompleted() override {}

    // An observer handle that forwards to this component while it lives (the same handle every time),
    // for streams and ChangesDistributor, which hold observers as shared handles.
    const engine::rx::ObserverPtr<ValueChange>& AsObserver();

protected:
    explicit ValueChangeObserverBase(bool extractValue = true) : _extractValue(extractValue) {}
    void Awake() override { ChooseHandler(); }
    virtual void HandleChange(const ValueChange& change, engine::Vector3 position) = 0;

private:
    void ChooseHandler();

    bool _extractValue;
    std::function<void(const ValueChange&)> _onNext;
    engine::rx::ObserverPtr<ValueChange> _observer;
};

}  // namespace game::foundation

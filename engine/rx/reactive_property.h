// A value that publishes its changes: subscribers get the current value at once, then every change.
#pragma once

#include <memory>
#include <utility>

#include "engine/rx/subject.h"

namespace engine::rx {

// The read side of a reactive property, for exposing one without its setter.
template <class T>
class IReadOnlyReactiveProperty : public IObservable<T> {
public:
    virtual const T& Value() const = 0;
};

// Setting a value equal (operator==) to the current one publishes nothing; SetValueAndForceNotify
// publishes anyway. Dispose() completes every subscriber; afterwards the value can still be read and set
// but nothing is published, and a new subscriber is completed at once. Destroying the property tells
// nobody (call Dispose to end the streams).
template <class T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : _core(std::make_shared<Core>(std::move(initial))) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const override { return _core->value; }
    void SetValue(T value) {
        if (_core->value == value) return;
        _core->value = std::move(value);
        _core->subject->Next(_core->value);
    }
    void SetValueAndForceNotify(T value) {
        _core->value = std::move(value);
        _core->subject->Next(_core->value);
    }
    void Dispose() { _core->subject->Complete(); }
    bool IsDisposed() const { return _core->subject->GetState() != detail::SubjectCore<T>::State::Live; }
    bool HasObservers() const { return _core->subject->HasObservers(); }

    Observable<T> AsObservable() const override {
        std::shared_ptr<Core> core = _core;
        return Observable<T>([core](const ObserverPtr<T>& o) -> DisposablePtr {
            if (core->subject->GetState() != detail::SubjectCore<T>::State::Live)
                return core->subject->Add(o);
            // Added first, so a change made by the observer's first callback reaches it too.
            auto handle = core->subject->Add(o);
            T current = core->value;
            o->OnNext(current);
            return handle;
        });
    }

private:
    struct Core {
        explicit Core(T v) : value(std::move(v)) {}
        T value;
        std::shared_ptr<detail::SubjectCore<T>> subject = std::make_shared<detail::SubjectCore<T>>();
    };
    std::shared_ptr<Core> _core;
};

}  // namespace engine::rx

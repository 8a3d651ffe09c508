// Streams: the IObservable interface, the Observable<T> value handle and the operators the game uses.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observer.h"
#include "engine/rx/unit.h"

namespace engine::rx {

template <class T>
class Observable;

namespace detail {

// A handle whose target may arrive after it had to be disposed: a source can emit and end inside
// Subscribe, before the operator holds the upstream handle.
class SingleAssignment final : public IDisposable {
public:
    void Set(DisposablePtr inner) {
        if (_disposed) {
            if (inner) inner->Dispose();
            return;
        }
        _inner = std::move(inner);
    }
    void Dispose() override {
        if (_disposed) return;
        _disposed = true;
        auto inner = std::move(_inner);
        _inner = nullptr;
        if (inner) inner->Dispose();
    }
    bool IsDisposed() const override { return _disposed || (_inner && _inner->IsDisposed()); }

private:
    DisposablePtr _inner;
    bool _disposed = false;
};

// Subscribing and the operators, shared by Observable<T> and every IObservable<T> (Subject,
// ReactiveProperty, ...). Self provides AsObservable().
template <class Self, class T>
class ObservableOps {
public:
    DisposablePtr Subscribe(const ObserverPtr<T>& observer) const;
    DisposablePtr Subscribe(std::function<void(const T&)> onNext) const;
    DisposablePtr Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted) const;
    DisposablePtr Subscribe(std::function<void(const T&)> onNext,
                            std::function<void(std::exception_ptr)> onError) const;
    DisposablePtr Subscribe(std::function<void(const T&)> onNext,
                            std::function<void(std::exception_ptr)> onError,
                            std::function<void()> onCompleted) const;

    // Values for which the predicate holds.
    Observable<T> Where(std::function<bool(const T&)> predicate) const;
    // Each value mapped through the selector.
    template <class F>
    auto Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>;
    // The first count values, then completion (count <= 0 completes at once).
    Observable<T> Take(int count) const;
    // The first value, then completion; an error when the source completes with no value.
    Observable<T> First() const;
    // Everything after the first count values.
    Observable<T> Skip(int count) const;
    // Values while the predicate holds; the first value that fails it completes the stream instead.
    Observable<T> TakeWhile(std::function<bool(const T&)> predicate) const;
    // Values that differ from the previous value (operator==).
    Observable<T> DistinctUntilChanged() const;
    // Runs action when the source completes, before the observer hears of it.
    Observable<T> DoOnCompleted(std::function<void()> action) const;
    Observable<Unit> AsUnitObservable() const;

private:
    Observable<T> Source() const { return static_cast<const Self&>(*this).AsObservable(); }
};

// An observer that hands errors and completion on to down and values to onNext.
template <class T, class U>
ObserverPtr<T> Forward(const ObserverPtr<U>& down, std::function<void(const T&)> onNext) {
    return MakeObserver<T>(
        std::move(onNext), [down](std::exception_ptr e) { down->OnError(e); },
        [down] { down->OnCompleted(); });
}

}  // namespace detail

// Implemented by things that are streams (subjects, reactive properties, countdowns). The operators and
// the Subscribe forms come from ObservableOps.
template <class T>
class IObservable : public detail::ObservableOps<IObservable<T>, T> {
public:
    virtual ~IObservable() = default;
    // A handle to this stream. The library's own streams keep their state shared, so the handle stays
    // valid after the object goes (it then never emits again).
    virtual Observable<T> AsObservable() const = 0;
};

// A stream as a cheap copyable value: a function that subscribes an observer. Subscribing returns the
// handle of that subscription; disposing it stops the values. A default-constructed stream never emits.
// Callbacks run synchronously on the raising thread; an exception thrown by a callback goes up to the
// raiser (the frame loop catches and logs it for the frame streams and timers).
template <class T>
class Observable final : public detail::ObservableOps<Observable<T>, T> {
public:
    using SubscribeFunction = std::function<DisposablePtr(const ObserverPtr<T>&)>;

    Observable() = default;
    explicit Observable(SubscribeFunction subscribe) : _subscribe(std::move(subscribe)) {}
    // Any IObservable converts, so functions can take an Observable<T> and be given a Subject.
    Observable(const IObservable<T>& source) : Observable(source.AsObservable()) {}

    Observable<T> AsObservable() const { return *this; }
    DisposablePtr SubscribeCore(const ObserverPtr<T>& observer) const {
        if (!_subscribe || !observer) return Disposable::Empty();
        auto handle = _subscribe(observer);
        return handle ? handle : Disposable::Empty();
    }

private:
    SubscribeFunction _subscribe;
};

namespace detail {

template <class Self, class T>
DisposablePtr ObservableOps<Self, T>::Subscribe(const ObserverPtr<T>& observer) const {
    return Source().SubscribeCore(observer);
}

template <class Self, class T>
DisposablePtr ObservableOps<Self, T>::Subscribe(std::function<void(const T&)> onNext) const {
    return Subscribe(MakeObserver<T>(std::move(onNext)));
}

template <class Self, class T>
DisposablePtr ObservableOps<Self, T>::Subscribe(std::function<void(const T&)> onNext,
                                                std::function<void()> onCompleted) const {
    return Subscribe(MakeObserver<T>(std::move(onNext), nullptr, std::move(onCompleted)));
}

template <class Self, class T>
DisposablePtr ObservableOps<Self, T>::Subscribe(std::function<void(const T&)> onNext,
                                                std::function<void(std::exception_ptr)> onError) const {
    return Subscribe(MakeObserver<T>(std::move(onNext), std::move(onError)));
}

template <class Self, class T>
DisposablePtr ObservableOps<Self, T>::Subscribe(std::function<void(const T&)> onNext,
                                                std::function<void(std::exception_ptr)> onError,
                                                std::function<void()> onCompleted) const {
    return Subscribe(MakeObserver<T>(std::move(onNext), std::move(onError), std::move(onCompleted)));
}

template <class Self, class T>
Observable<T> ObservableOps<Self, T>::Where(std::function<bool(const T&)> predicate) const {
    auto source = Source();
    return Observable<T>([source, predicate](const ObserverPtr<T>& down) {
        return source.SubscribeCore(Forward<T>(down, [down, predicate](const T& v) {
            if (predicate(v)) down->OnNext(v);
        }));
    });
}

template <class Self, class T>
template <class F>
auto ObservableOps<Self, T>::Select(F selector) const
    -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    auto source = Source();
    return Observable<U>([source, selector](const ObserverPtr<U>& down) {
        return source.SubscribeCore(
            Forward<T>(down, [down, selector](const T& v) mutable { down->OnNext(selector(v)); }));
    });
}

template <class Self, class T>
Observable<T> ObservableOps<Self, T>::Take(int count) const {
    auto source = Source();
    return Observable<T>([source, count](const ObserverPtr<T>& down) -> DisposablePtr {
        if (count <= 0) {
            down->OnCompleted();
            return Disposable::Empty();
        }
        auto upstream = std::make_shared<SingleAssignment>();
        auto remaining = std::make_shared<int>(count);
        upstream->Set(source.SubscribeCore(Forward<T>(down, [down, upstream, remaining](const T& v) {
            if (*remaining <= 0) return;
            --*remaining;
            down->OnNext(v);
            if (*remaining == 0) {
                upstream->Dispose();
                down->OnCompleted();
            }
        })));
        return upstream;
    });
}

template <class Self, class T>
Observable<T> ObservableOps<Self, T>::First() const {
    auto source = Source();
    return Observable<T>([source](const ObserverPtr<T>& down) -> DisposablePtr {
        auto upstream = std::make_shared<SingleAssignment>();
        auto done = std::make_shared<bool>(false);
        upstream->Set(source.SubscribeCore(MakeObserver<T>(
            [down, upstream, done](const T& v) {
                if (*done) return;
                *done = true;
                upstream->Dispose();
                down->OnNext(v);
                down->OnCompleted();
            },
            [down](std::exception_ptr e) { down->OnError(e); },
            [down, done] {
                if (*done) return;
                *done = true;
                down->OnError(std::make_exception_ptr(std::runtime_error("sequence contains no elements")));
            })));
        return upstream;
    });
}

template <class Self, class T>
Observable<T> ObservableOps<Self, T>::Skip(int count) const {
    auto source = Source();
    return Observable<T>([source, count](const ObserverPtr<T>& down) {
        auto skipped = std::make_shared<int>(0);
        return source.SubscribeCore(Forward<T>(down, [down, skipped, count](const T& v) {
            if (*skipped < count) {
                ++*skipped;
                return;
            }
            down->OnNext(v);
        }));
    });
}

template <class Self, class T>
Observable<T> ObservableOps<Self, T>::TakeWhile(std::function<bool(const T&)> predicate) const {
    auto source = Source();
    return Observable<T>([source, predicate](const ObserverPtr<T>& down) -> DisposablePtr {
        auto upstream = std::make_shared<SingleAssignment>();
        auto done = std::make_shared<bool>(false);
        upstream->Set(source.SubscribeCore(Forward<T>(down, [down, upstream, done, predicate](const T& v) {
            if (*done) return;
            if (predicate(v)) {
                down->OnNext(v);
                return;
            }
            *done = true;
            upstream->Dispose();
            down->OnCompleted();
        })));
        return upstream;
    });
}

template <class Self, class T>
Observable<T> ObservableOps<Self, T>::DistinctUntilChanged() const {
    auto source = Source();
    return Observable<T>([source](const ObserverPtr<T>& down) {
        auto last = std::make_shared<std::optional<T>>();
        return source.SubscribeCore(Forward<T>(down, [down, last](const T& v) {
            if (last->has_value() && **last == v) return;
            *last = v;
            down->OnNext(v);
        }));
    });
}

template <class Self, class T>
Observable<T> ObservableOps<Self, T>::DoOnCompleted(std::function<void()> action) const {
    auto source = Source();
    return Observable<T>([source, action](const ObserverPtr<T>& down) {
        return source.SubscribeCore(MakeObserver<T>([down](const T& v) { down->OnNext(v); },
                                                    [down](std::exception_ptr e) { down->OnError(e); },
                                                    [down, action] {
                                                        if (action) action();
                                                        down->OnCompleted();
                                                    }));
    });
}

template <class Self, class T>
Observable<Unit> ObservableOps<Self, T>::AsUnitObservable() const {
    return Select([](const T&) { return Unit{}; });
}

}  // namespace detail

}  // namespace engine::rx

// A stream the owner pushes values into; every observer gets each value, in subscription order.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/rx/observable.h"

namespace engine::rx {

namespace detail {

// Shared state of a subject: outlives the Subject object while streams made from it exist.
template <class T>
class SubjectCore : public std::enable_shared_from_this<SubjectCore<T>> {
public:
    enum class State { Live, Completed, Failed, Disposed };

    // Subscribes; a completed or failed subject tells the new observer at once.
    DisposablePtr Add(const ObserverPtr<T>& observer) {
        if (_state == State::Completed) {
            observer->OnCompleted();
            return Disposable::Empty();
        }
        if (_state == State::Failed) {
            observer->OnError(_error);
            return Disposable::Empty();
        }
        if (_state == State::Disposed) return Disposable::Empty();
        auto entry = std::make_shared<Entry>(Entry{++_nextId, observer, true});
        _entries.push_back(entry);
        return std::make_shared<Subscription>(this->weak_from_this(), entry);
    }

    // Raises over a snapshot: an observer added meanwhile is not called, one removed meanwhile is skipped.
    void Next(const T& value) {
        if (_state != State::Live || _entries.empty()) return;
        auto snapshot = _entries;
        for (auto& e : snapshot)
            if (e->active) e->observer->OnNext(value);
    }
    void Complete() { Stop(State::Completed, nullptr); }
    void Fail(std::exception_ptr error) { Stop(State::Failed, error); }
    // Drops every observer without a word.
    void Release() {
        if (_state == State::Live) _state = State::Disposed;
        for (auto& e : _entries) e->active = false;
        _entries.clear();
    }

    State GetState() const { return _state; }
    bool HasObservers() const { return !_entries.empty(); }

private:
    struct Entry {
        uint64_t id;
        ObserverPtr<T> observer;
        bool active;
    };

    // Holds the core and the entry weakly: the subject owns its observers, not the other way round.
    class Subscription final : public IDisposable {
    public:
        Subscription(std::weak_ptr<SubjectCore> core, std::weak_ptr<Entry> entry)
            : _core(std::move(core)), _entry(std::move(entry)) {}
        void Dispose() override {
            if (_disposed) return;
            _disposed = true;
            auto entry = _entry.lock();
            if (!entry) return;
            entry->active = false;
            if (auto core = _core.lock()) core->Remove(entry->id);
        }
        bool IsDisposed() const override {
            if (_disposed) return true;
            auto entry = _entry.lock();
            return !entry || !entry->active;
        }

    private:
        std::weak_ptr<SubjectCore> _core;
        std::weak_ptr<Entry> _entry;
        bool _disposed = false;
    };

    void Remove(uint64_t id) {
        std::erase_if(_entries, [id](const std::shared_ptr<Entry>& e) { return e->id == id; });
    }

    void Stop(State state, std::exception_ptr error) {
        if (_state != State::Live) return;
        _state = state;
        _error = error;
        auto entries = std::move(_entries);
        _entries.clear();
        for (auto& e : entries) {
            if (!e->active) continue;
            e->active = false;
            if (state == State::Completed)
                e->observer->OnCompleted();
            else
                e->observer->OnError(error);
        }
    }

    std::vector<std::shared_ptr<Entry>> _entries;
    uint64_t _nextId = 0;
    State _state = State::Live;
    std::exception_ptr _error;
};

}  // namespace detail

// OnCompleted/OnError end the subject for good: observers are told and released, later subscribers are
// told at once, later values are ignored. Dispose() releases the observers without telling them.
// Destroying the subject tells nobody either.
template <class T>
class Subject final : public IObservable<T>, public IObserver<T> {
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) override { _core->Next(value); }
    void OnError(std::exception_ptr error) override { _core->Fail(error); }
    void OnCompleted() override { _core->Complete(); }
    void Dispose() { _core->Release(); }
    bool HasObservers() const { return _core->HasObservers(); }

    Observable<T> AsObservable() const override {
        std::shared_ptr<detail::SubjectCore<T>> core = _core;
        return Observable<T>([core](const ObserverPtr<T>& o) { return core->Add(o); });
    }

private:
    std::shared_ptr<detail::SubjectCore<T>> _core = std::make_shared<detail::SubjectCore<T>>();
};

}  // namespace engine::rx

// The trivial handles.
#include "engine/rx/disposable.h"

namespace engine::rx {

namespace {

// Two handles stand behind the factories: one shared, stateless instance that reads as disposed
// from the start, and a one-shot wrapper that holds a callback until its first Dispose.
class EmptyDisposable final : public IDisposable {
public:
    void Dispose() override {}
    bool IsDisposed() const override { return true; }
};

class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : _action(std::move(action)) {}
    void Dispose() override {
        if (_disposed) return;
        // Set before the action runs, so a Dispose made from inside the action returns at once.
        _disposed = true;
        // Moved out first: the action may drop the last reference to this handle.
        auto action = std::move(_action);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        _action = nullptr;
        if (action) action();
    }
    bool IsDisposed() const override { return _disposed; }

private:
    std::function<void()> _action;
    bool _disposed = false;
};

}  // namespace

DisposablePtr Disposable::Empty() {
    static const DisposablePtr empty = std::make_shared<EmptyDisposable>();
    return empty;
}

DisposablePtr Disposable::Create(std::function<void()> action) {
    return std::make_shared<ActionDisposable>(std::move(action));
}

}  // namespace engine::rx

// A one-shot guard around an action.
#pragma once

#include <functional>
#include <utility>

namespace game::foundation {

class DoOnce {
public:
    explicit DoOnce(std::function<void()> action) : _action(std::move(action)) {}
    // Marks itself, then runs the action; later calls do nothing until Reset().
    void Execute() {
        if (_isExecuted) return;
        _isExecuted = true;
        if (_action) _action();
    }
    void Reset() { _isExecuted = false; }

private:
    std::function<void()> _action;
    bool _isExecuted = false;
};

}  // namespace game::foundation

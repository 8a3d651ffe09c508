// A two-state value that applies the data of the state it switches to.
#pragma once

#include <functional>
#include <utility>

namespace game::foundation {

template <class T>
class BoolState {
public:
    // State starts false, so an initial false applies nothing and an initial true applies the true data.
    BoolState(bool initialState, std::function<void(bool, const T&)> applyState, T trueStateData,
              T falseStateData)
        : _applyState(std::move(applyState)),
          _trueStateData(std::move(trueStateData)),
          _falseStateData(std::move(falseStateData)) {
        SetState(initialState);
    }

    // Applies only a change of state.
    void SetState(bool state) {
        if (state == _state) return;
        _state = state;
        if (_applyState) _applyState(state, state ? _trueStateData : _falseStateData);
    }
    bool State() const { return _state; }
    // Writes the state without applying anything.
    void SetStateSilently(bool state) { _state = state; }

private:
    std::function<void(bool, const T&)> _applyState;
    T _trueStateData;
    T _falseStateData;
    bool _state = false;
};

}  // namespace game::foundation

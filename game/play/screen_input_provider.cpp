// The hero's input provider.
#include "game/play/screen_input_provider.h"

#include "engine/core/engine.h"

namespace game::play {

ScreenInputProvider::ScreenInputProvider() : _currentExecutor([this] { return Search(); }) {}

engine::Vector2 ScreenInputProvider::Search() {
    // Inactive ones count: the free camera switches the input's object off while two fingers touch.
    FlowDragScreenInput* found = engine::FindObjectOfType<FlowDragScreenInput>(true);
    if (!found) {
        _currentExecutor = [] { return engine::Vector2{}; };
        return {};
    }
    _input = found;
    found->SetInteractable(_isInteractable);
    _currentExecutor = [this]() -> engine::Vector2 {
        FlowDragScreenInput* input = _input.Get();
        return input ? input->Direction() : engine::Vector2{};
    };
    return _currentExecutor();
}

void ScreenInputProvider::SetInteractable(bool value) {
    _isInteractable = value;
    if (FlowDragScreenInput* input = _input.Get()) input->SetInteractable(value);
}

}  // namespace game::play

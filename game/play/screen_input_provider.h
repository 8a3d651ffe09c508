// The hero's input: finds the scene's drag input on first use and reads it from then on.
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "game/play/flow_drag_screen_input.h"
#include "game/play/i_input.h"

namespace game::play {

class ScreenInputProvider final : public IInput {
public:
    ScreenInputProvider();
    // Zero for good when the first read finds no drag input in the loaded scenes.
    engine::Vector2 Direction() override { return _currentExecutor(); }
    bool Interactable() const override { return _isInteractable; }
    void SetInteractable(bool value) override;

private:
    engine::Vector2 Search();

    bool _isInteractable = true;
    engine::Ref<FlowDragScreenInput> _input;
    std::function<engine::Vector2()> _currentExecutor;
};

}  // namespace game::play

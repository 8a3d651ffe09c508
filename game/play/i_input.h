// Where the hero reads the direction it is steered in.
#pragma once

#include "engine/core/math.h"

namespace game::play {

class IInput {
public:
    virtual ~IInput() = default;
    // Read every frame; zero while nothing steers.
    virtual engine::Vector2 Direction() = 0;
    virtual bool Interactable() const = 0;
    virtual void SetInteractable(bool value) = 0;
};

}  // namespace game::play

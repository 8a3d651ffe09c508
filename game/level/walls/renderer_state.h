// What a wall part draws: whether it is shown, its mesh and material by name, and a tint.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace game::level {

struct RendererState {
    bool enabled = true;
    std::string mesh;
    std::string material;
    engine::Color color = engine::Color::White();
};

}  // namespace game::level

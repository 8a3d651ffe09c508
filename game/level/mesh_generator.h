// The component of the secret part's cover object; the grid creates it and shows or hides its object.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game::level {

class MeshGenerator final : public engine::Component {
public:
    // "LevelObjects/Walls/MeshGenerator" with the template suffix.
    static std::string Address();
};

}  // namespace game::level

// Physics layers of the level world.
#pragma once

#include "engine/core/layers.h"

namespace game::level {

class Layers {
public:
    // The layer named "Player", looked up once; -1 when no layer bears the name.
    static int Player();
    struct Masks {
        static constexpr engine::LayerMask Default{1u};
    };
};

}  // namespace game::level

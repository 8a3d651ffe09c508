// Physics layers of the level world.
#pragma once

#include "engine/core/layers.h"

namespace game::level {

class Layers {
public:
    // The hero's layer when no layer is named "Player" yet.
    static constexpr int kPlayerLayer = 8;
    // The layer named "Player"; the first use names kPlayerLayer so when no layer bears the name.
    static int Player();
    struct Masks {
        static constexpr engine::LayerMask Default{1u};
    };
};

}  // namespace game::level

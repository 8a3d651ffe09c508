// Physics layers of the level world.
#pragma once

#include "engine/core/layers.h"

namespace game::level {

class Layers {
public:
    // The layers content and the hero live on; Register names them.
    static constexpr int kPlayer = 8;
    static constexpr int kWalls = 9;
    static constexpr int kEnemies = 10;
    static constexpr int kBullets = 11;
    static constexpr int kCollectables = 12;
    // Names the layers above ("Player", "Walls", "Enemies", "Bullets", "Collectables").
    static void Register();
    // The layer named "Player"; -1 when no layer bears the name.
    static int Player();
    struct Masks {
        static constexpr engine::LayerMask Default{1u};
    };
};

}  // namespace game::level

// Physics layers of the level world: the one place that numbers and names them.
#pragma once

#include "engine/core/layers.h"

namespace game::level {

class Layers {
public:
    // The layers content and the hero live on; NameAll names them.
    static constexpr int kPlayerLayer = 8;
    static constexpr int kWallsLayer = 9;
    static constexpr int kEnemiesLayer = 10;
    static constexpr int kBulletsLayer = 11;
    static constexpr int kCollectablesLayer = 12;

    // Names the layers above ("Player", "Walls", "Enemies", "Bullets", "Collectables"); masks built by
    // name need it first.
    static void NameAll();
    static constexpr int Player() { return kPlayerLayer; }
    struct Masks {
        static constexpr engine::LayerMask Default{1u};
    };
};

}  // namespace game::level

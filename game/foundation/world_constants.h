// Names of layers and tags of the world's objects.
#pragma once

#include "engine/core/layers.h"

namespace game::foundation {

struct WorldConstants {
    struct Layers {
        static int Default() { return engine::LayerMask::NameToLayer("Default"); }
        static int Cube() { return engine::LayerMask::NameToLayer("Cube"); }
        static int Disabled() { return engine::LayerMask::NameToLayer("Disabled"); }
    };
    struct Tags {
        static constexpr const char* Player = "Player";
    };
};

}  // namespace game::foundation

// Names of layers and tags the game's objects use.
#pragma once

#include "engine/core/layers.h"

namespace game::foundation {

// Layers are functions because their index is looked up by name through LayerMask on each call,
// while tags are plain compile-time strings that need no lookup and can be used in constant
// expressions.
struct Constants {
    struct Layers {
        static int Default() { return engine::LayerMask::NameToLayer("Default"); }
        static int BlockedCell() { return engine::LayerMask::NameToLayer("BlockedCell"); }
    };
    struct Tags {
        static constexpr const char* Ground = "Ground";
        static constexpr const char* ItemHighlighter = "ItemHighlighter";
        static constexpr const char* Containers = "Containers";
        static constexpr const char* ContainersSpecial = "ContainersSpecial";
    };
};

}  // namespace game::foundation

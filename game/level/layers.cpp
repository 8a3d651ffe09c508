// The "Player" layer, looked up by name on first use.
#include "game/level/layers.h"

namespace game::level {

int Layers::Player() {
    static const int layer = engine::LayerMask::NameToLayer("Player");
    return layer;
}

}  // namespace game::level

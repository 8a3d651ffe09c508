// The "Player" layer, looked up by name (and named on first use when nothing named it).
#include "game/level/layers.h"

namespace game::level {

int Layers::Player() {
    int layer = engine::LayerMask::NameToLayer("Player");
    if (layer < 0) {
        engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
        layer = kPlayerLayer;
    }
    return layer;
}

}  // namespace game::level

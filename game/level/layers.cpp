// The names of the level world's layers.
#include "game/level/layers.h"

namespace game::level {

void Layers::NameAll() {
    engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
    engine::LayerMask::SetLayerName(kWallsLayer, "Walls");
    engine::LayerMask::SetLayerName(kEnemiesLayer, "Enemies");
    engine::LayerMask::SetLayerName(kBulletsLayer, "Bullets");
    engine::LayerMask::SetLayerName(kCollectablesLayer, "Collectables");
}

}  // namespace game::level

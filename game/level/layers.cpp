// Names of the level world's physics layers.
#include "game/level/layers.h"

namespace game::level {

void Layers::Register() {
    engine::LayerMask::SetLayerName(kPlayer, "Player");
    engine::LayerMask::SetLayerName(kWalls, "Walls");
    engine::LayerMask::SetLayerName(kEnemies, "Enemies");
    engine::LayerMask::SetLayerName(kBullets, "Bullets");
    engine::LayerMask::SetLayerName(kCollectables, "Collectables");
}

// Looked up each time: a cached -1 from before Register would stick for the whole run.
int Layers::Player() { return engine::LayerMask::NameToLayer("Player"); }

}  // namespace game::level

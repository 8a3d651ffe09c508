// The object templates of the four enemy kinds.
#pragma once

namespace engine::assets {
class AssetCatalogue;
}

namespace game::level {

// "LevelObjects/Enemies/DefaultEnemy", ".../PatrolEnemySpider", ".../PatrolEnemyMonster",
// ".../PatrolEnemyBee", ".../ChasingEnemyBee" and ".../ShooterEnemy", labelled "lvlObject".
void RegisterEnemiesTemplates(engine::assets::AssetCatalogue& catalogue);

}  // namespace game::level

// The object templates of coins, keys and chests.
#pragma once

namespace engine::assets {
class AssetCatalogue;
}

namespace game::meta {

// "LevelObjects/Collectables/Coin", ".../Key" and ".../Chest", labelled "lvlObject".
void RegisterPickupTemplates(engine::assets::AssetCatalogue& catalogue);

}  // namespace game::meta

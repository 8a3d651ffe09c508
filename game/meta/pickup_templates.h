// Stand-in templates of the resource pickups (coin, key, chest): the pickup component and a look, until the
// pickups are built.
#pragma once

namespace engine::assets {
class AssetCatalogue;
}

namespace game::meta {

// "LevelObjects/Collectables/Coin", ".../Key" and ".../Chest".
void RegisterPickupTemplates(engine::assets::AssetCatalogue& catalogue);

}  // namespace game::meta

// The object templates of stars, berries, green spheres and the finish.
#pragma once

namespace engine::assets {
class AssetCatalogue;
}

namespace game::level {

// "LevelObjects/Collectables/StarCollectable", ".../BerryCollectable", ".../SphereCollectable" and
// "LevelObjects/Main/Finish", labelled "lvlObject".
void RegisterCollectablesTemplates(engine::assets::AssetCatalogue& catalogue);

}  // namespace game::level

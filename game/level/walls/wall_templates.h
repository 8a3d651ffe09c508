// Object templates of walls, secret walls and the secret part's cover.
#pragma once

namespace engine::assets {
class AssetCatalogue;
}

namespace game::level {

void RegisterWallTemplates(engine::assets::AssetCatalogue& catalogue);

}  // namespace game::level

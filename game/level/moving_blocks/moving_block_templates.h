// Object templates of moving blocks (full and half).
#pragma once

namespace engine::assets {
class AssetCatalogue;
}

namespace game::level {

void RegisterMovingBlockTemplates(engine::assets::AssetCatalogue& catalogue);

}  // namespace game::level

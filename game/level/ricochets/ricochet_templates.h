// Object template of ricochets.
#pragma once

namespace engine::assets {
class AssetCatalogue;
}

namespace game::level {

void RegisterRicochetTemplates(engine::assets::AssetCatalogue& catalogue);

}  // namespace game::level

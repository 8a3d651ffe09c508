// Object template of portals.
#pragma once

namespace engine::assets {
class AssetCatalogue;
}

namespace game::level {

void RegisterPortalTemplates(engine::assets::AssetCatalogue& catalogue);

}  // namespace game::level

// Stand-in object templates of the level world: each carries its content component and nothing more.
#pragma once

namespace engine::assets {
class AssetCatalogue;
}

namespace app {

// Registers a template at every content and cover-object address the level factories use.
void RegisterLevelTemplates(engine::assets::AssetCatalogue& catalogue);

}  // namespace app

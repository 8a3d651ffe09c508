// The cover object's template address.
#include "game/level/mesh_generator.h"

#include "engine/assets/asset_catalogue.h"

namespace game::level {

std::string MeshGenerator::Address() { return "LevelObjects/Walls/MeshGenerator" + std::string(engine::assets::AssetCatalogue::TemplateSuffix); }

}  // namespace game::level

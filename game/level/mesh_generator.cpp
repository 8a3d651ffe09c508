// The cover object's template address.
#include "game/level/mesh_generator.h"

#include "game/level/content_templates.h"

namespace game::level {

std::string MeshGenerator::Address() { return std::string("LevelObjects/Walls/MeshGenerator") + kTemplateSuffix; }

}  // namespace game::level

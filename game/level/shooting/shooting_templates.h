// The object templates of the shooter wall and of bullets.
#pragma once

#include <memory>

#include "engine/assets/object_template.h"

namespace engine::assets {
class AssetCatalogue;
}

namespace game::level {

class DefaultShooting;

// Bullet flight speed in units per second, for the wall and the shooter enemy alike.
inline constexpr float kBulletSpeed = 8.0f;

// A small trigger ball on the "Bullets" layer with a body (so its flight is swept) and the bullet component.
engine::assets::ObjectTemplate BulletTemplate();
// A shooter of BulletTemplate() bullets at kBulletSpeed.
std::shared_ptr<DefaultShooting> MakeDefaultShooting();
// "LevelObjects/Traps/StationaryShooter", labelled "lvlObject".
void RegisterShootingTemplates(engine::assets::AssetCatalogue& catalogue);

}  // namespace game::level

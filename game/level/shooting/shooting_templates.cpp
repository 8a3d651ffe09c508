// Shooter wall and bullet templates.
#include "game/level/shooting/shooting_templates.h"

#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/level/content_sounds.h"
#include "game/level/content_sprites.h"
#include "game/level/layers.h"
#include "game/level/shooting/base_bullet.h"
#include "game/level/shooting/default_shooting.h"
#include "game/level/shooting/shooter_wall_obstacle.h"

namespace game::level {

namespace {

// Assembles the bullet and the shooter wall as object trees and offers them as templates. Each
// wall gets its shooting through MakeDefaultShooting, which carries BulletTemplate, so the recipe
// for bullets reaches the wall directly, and RegisterShootingTemplates enters just the wall in the
// catalogue.
engine::GameObject* BuildBullet(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Bullet", parent);
    root->SetLayer(Layers::kBulletsLayer);
    root->AddComponent<engine::physics::Rigidbody>();
    root->AddComponent<engine::physics::SphereCollider>(
        engine::physics::SphereColliderDef{.radius = 0.15f, .isTrigger = true});
    root->AddComponent<BulletBehaviour>();
    sprites::Show(*root, sprites::Bullet(), 15);
    return root;
}

// A wall block facing its local up; bullets leave from the middle of its upper face.
engine::GameObject* BuildShooterWall(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("StationaryShooter", parent);
    root->AddComponent<engine::physics::Rigidbody>();
    root->AddComponent<engine::physics::BoxCollider>(engine::physics::BoxColliderDef{.size = {1, 1, 1}});
    sprites::Show(*root, sprites::Turret());
    auto* wall = root->AddComponent<ShooterWallObstacle>();
    // A new shooting object per wall, so two walls do not share one.
    wall->SetShooting(MakeDefaultShooting());
    engine::GameObject* pivot = engine::GameObject::Create("ShootingPivot", &root->GetTransform());
    // Half the box's height of 1, which puts the muzzle on the upper face. As a child of the root,
    // the pivot turns with the wall.
    pivot->GetTransform().SetLocalPosition({0, 0.5f, 0});
    wall->SetShootingPivot(pivot->GetTransform());
    engine::GameObject* fx = engine::GameObject::Create("FreezeEffect", &root->GetTransform());
    sprites::Show(*fx, sprites::Frost(), 20);
    // The frost look is built once and kept hidden, so the wall can hold a reference to it from
    // the start.
    fx->SetActive(false);
    wall->SetFreezeEffect(*fx);
    engine::GameObject* label = engine::GameObject::Create("Label", &root->GetTransform());
    sprites::Label(*label);
    wall->SetScoreText(*label->AddComponent<ScoreText>());
    wall->SetShotSound(AddContentSound(*root, "ShotSound", foundation::SoundClips::TrapShot));
    return root;
}

}  // namespace

// The builder is passed as a function and not called, so no bullet exists until the template is
// used.
engine::assets::ObjectTemplate BulletTemplate() {
    return {"LevelObjects/Traps/Bullet" + std::string(engine::assets::AssetCatalogue::TemplateSuffix),
            {},
            BuildBullet};
}

// Makes a fresh object on each call. Changing the speed or the template here changes it for each
// caller of this function.
std::shared_ptr<DefaultShooting> MakeDefaultShooting() {
    return std::make_shared<DefaultShooting>(kBulletSpeed, BulletTemplate());
}

// The address is the path plus the catalogue's template suffix.
void RegisterShootingTemplates(engine::assets::AssetCatalogue& catalogue) {
    catalogue.RegisterTemplate(
        "LevelObjects/Traps/StationaryShooter" + std::string(engine::assets::AssetCatalogue::TemplateSuffix),
        BuildShooterWall, {"lvlObject"});
}

}  // namespace game::level

// Walls are solid 1 x 1 boxes on a body (so probes find their wall component), drawn in the look their
// view picks; secret walls are triggers the hero passes into; the cover starts hidden until the grid has
// generated it.
#include "game/level/walls/wall_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/game_audio.h"
#include "game/level/content_sprites.h"
#include "game/level/walls/grass_view.h"
#include "game/level/walls/mesh_generator.h"
#include "game/level/walls/secret_wall.h"
#include "game/level/walls/wall_content.h"
#include "game/level/walls/wall_looks.h"
#include "game/level/walls/wall_view.h"

namespace game::level {

namespace {
std::string Address(const std::string& categoryAndName) {
    return "LevelObjects/" + categoryAndName + std::string(engine::assets::AssetCatalogue::TemplateSuffix);
}
// Grass above the wall, the secret mark above both; the cover over all content (frost included).
constexpr int kWallOrder = 0, kGrassOrder = 1, kMarkOrder = 12, kCoverOrder = 25;
// A secret wall is chosen and drawn like a plain wall, a shade warmer: a player who looks can tell.
constexpr engine::Color kSecretWallTint{1.0f, 0.95f, 0.86f, 1};

// The wall's look and grass with the renderers that draw them: the block on the wall's object, the grass
// on top and the tufts of a wall standing alone on a child.
WallView* AddWallView(engine::GameObject& go, std::shared_ptr<WallViewDataConfig> config) {
    auto& block = sprites::Show(go, wall_looks::Wall("Wall_TBLR", "WallStone"), kWallOrder);
    auto* grassObject = engine::GameObject::Create("Grass", &go.GetTransform());
    auto* grass = go.AddComponent<GrassView>(std::vector<std::string>{"Grass_Left", "Grass_Right"});
    auto& top = sprites::Show(*grassObject, nullptr, kGrassOrder);
    auto& left = sprites::Show(*grassObject, nullptr, kGrassOrder);
    auto& right = sprites::Show(*grassObject, nullptr, kGrassOrder);
    grass->SetDrawn(top, {&left, &right});
    auto* view = go.AddComponent<WallView>(std::move(config), grass);
    view->SetDrawn(block);
    return view;
}

// Chips of the wall's stone burst from its four sides, fall and fade within a second.
engine::render::ParticleSystem& AddCrashEffect(engine::GameObject& go) {
    auto* effect = go.AddComponent<engine::render::ParticleSystem>();
    engine::anim::ParticleEmitterDef def;
    def.maxParticles = 48;
    def.burstCount = 36;
    def.directionDegrees = 90;
    def.spreadDegrees = 360;
    def.speedMin = 1.5f;
    def.speedMax = 4;
    def.lifetimeMin = 0.45f;
    def.lifetimeMax = 0.9f;
    def.sizeMin = 0.08f;
    def.sizeMax = 0.2f;
    def.endSizeFactor = 0.4f;
    def.gravity = {0, -9};
    def.drag = 0.5f;
    def.colorOverLife = {
        {0, {0.62f, 0.56f, 0.5f, 1}}, {0.6f, {0.5f, 0.45f, 0.4f, 1}}, {1, {0.45f, 0.4f, 0.36f, 0}}};
    def.seed = 7;
    effect->SetDef(std::move(def));
    effect->SetShapeMesh(engine::render::Mesh::Quad(1, 1));
    effect->SetSortingOrder(kMarkOrder + 1);
    return *effect;
}

}  // namespace

void RegisterWallTemplates(engine::assets::AssetCatalogue& catalogue) {
    auto config = WallViewDataConfig::Default();
    catalogue.RegisterTemplate(Address("Walls/Wall"),
                               [config](engine::Transform* parent) {
                                   auto* go = engine::GameObject::Create("Wall", parent);
                                   go->AddComponent<engine::physics::Rigidbody>();
                                   auto* frame = go->AddComponent<engine::physics::BoxCollider>(
                                       engine::physics::BoxColliderDef{.size = {1, 1, 1}});
                                   go->AddComponent<WallContent>(frame, AddWallView(*go, config));
                                   return go;
                               },
                               {"lvlObject"});
    catalogue.RegisterTemplate(
        Address("Walls/SecterWall"),
        [config](engine::Transform* parent) {
            auto* go = engine::GameObject::Create("SecterWall", parent);
            go->AddComponent<engine::physics::Rigidbody>();
            go->AddComponent<engine::physics::BoxCollider>(
                engine::physics::BoxColliderDef{.size = {1, 1, 1}, .isTrigger = true});
            WallView* view = AddWallView(*go, config);
            view->SetOverrideColor(kSecretWallTint);
            auto* wall = go->AddComponent<SecretWall>(view);
            auto* mark = engine::GameObject::Create("Mark", &go->GetTransform());
            wall->SetMarkDrawn(sprites::Show(*mark, wall_looks::SecretMark(), kMarkOrder));
            wall->SetOnCrashSound(GameAudio::Current().AddWorldSound(
                go->GetTransform(), "CrashSound", foundation::SoundClips::SecretWallCrash));
            auto* crash = engine::GameObject::Create("CrashEffect", &go->GetTransform());
            wall->SetCrashEffect(AddCrashEffect(*crash));
            return go;
        },
        {"lvlObject"});
    catalogue.RegisterTemplate(MeshGenerator::Address(),
                               [](engine::Transform* parent) {
                                   auto* go = engine::GameObject::Create("MeshGenerator", parent);
                                   auto* generator = go->AddComponent<MeshGenerator>();
                                   auto* drawn = go->AddComponent<engine::render::MeshRenderer>();
                                   auto material = engine::render::Material::Create();
                                   material->SetMainTexture(wall_looks::CoverTile());
                                   drawn->SetSharedMaterial(std::move(material));
                                   drawn->SetSortingOrder(kCoverOrder);
                                   generator->SetDrawn(*drawn);
                                   go->SetActive(false);
                                   return go;
                               },
                               {"lvlObject"});
}

}  // namespace game::level

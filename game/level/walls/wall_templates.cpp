// Walls are solid 1 x 1 boxes on a body (so probes find their wall component); secret walls are triggers
// the hero passes into; the cover starts hidden until the grid has generated it.
#include "game/level/walls/wall_templates.h"

#include <string>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/game_audio.h"
#include "game/level/content_sprites.h"
#include "game/level/walls/grass_view.h"
#include "game/level/walls/mesh_generator.h"
#include "game/level/walls/secret_wall.h"
#include "game/level/walls/wall_content.h"
#include "game/level/walls/wall_view.h"

namespace game::level {

namespace {
std::string Address(const std::string& categoryAndName) {
    return "LevelObjects/" + categoryAndName + std::string(engine::assets::AssetCatalogue::TemplateSuffix);
}
// Extra grass tufts shown on a wall standing alone.
constexpr size_t kSoloGrassParts = 2;
}  // namespace

void RegisterWallTemplates(engine::assets::AssetCatalogue& catalogue) {
    auto config = WallViewDataConfig::Default();
    catalogue.RegisterTemplate(Address("Walls/Wall"),
                               [config](engine::Transform* parent) {
                                   auto* go = engine::GameObject::Create("Wall", parent);
                                   go->AddComponent<engine::physics::Rigidbody>();
                                   auto* frame = go->AddComponent<engine::physics::BoxCollider>(
                                       engine::physics::BoxColliderDef{.size = {1, 1, 1}});
                                   auto* grass = go->AddComponent<GrassView>(kSoloGrassParts);
                                   auto* view = go->AddComponent<WallView>(config, grass);
                                   go->AddComponent<WallContent>(frame, view);
                                   sprites::Show(*go, sprites::Wall(), 0);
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
            auto* grass = go->AddComponent<GrassView>(kSoloGrassParts);
            auto* view = go->AddComponent<WallView>(config, grass);
            auto* wall = go->AddComponent<SecretWall>(view);
            // It passes for a plain wall until the hero crushes it.
            wall->SetLook(sprites::Show(*go, sprites::Wall(), 0));
            wall->SetOnCrashSound(GameAudio::Current().AddWorldSound(
                go->GetTransform(), "CrashSound", foundation::SoundClips::SecretWallCrash));
            return go;
        },
        {"lvlObject"});
    catalogue.RegisterTemplate(MeshGenerator::Address(),
                               [](engine::Transform* parent) {
                                   auto* go = engine::GameObject::Create("MeshGenerator", parent);
                                   go->AddComponent<MeshGenerator>();
                                   go->SetActive(false);
                                   return go;
                               },
                               {"lvlObject"});
}

}  // namespace game::level

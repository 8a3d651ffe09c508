// Stand-in level templates: an object with the content component of its kind.
#include "app/level_templates.h"

#include <string>

#include "game/level/all_content_factories.h"
#include "engine/assets/asset_catalogue.h"
#include "game/level/half_spikes_obstacle.h"
#include "game/level/moving_blocks/moving_block_templates.h"
#include "game/level/portals/portal_templates.h"
#include "game/level/ricochets/ricochet_templates.h"
#include "game/level/walls/mesh_generator.h"
#include "game/level/walls/wall_templates.h"

namespace app {

namespace {
template <class T>
void Add(engine::assets::AssetCatalogue& templates, const std::string& categoryAndName) {
    const std::string name = categoryAndName.substr(categoryAndName.rfind('/') + 1);
    templates.RegisterTemplate("LevelObjects/" + categoryAndName + std::string(engine::assets::AssetCatalogue::TemplateSuffix),
                               [name](engine::Transform* parent) {
                                   engine::GameObject* root = engine::GameObject::Create(name, parent);
                                   root->AddComponent<T>();
                                   return root;
                               });
}
}  // namespace

void RegisterLevelTemplates(engine::assets::AssetCatalogue& templates) {
    using namespace game::level;
    Add<game::play::PlayerBehaviour>(templates, "Main/Player");
    Add<FinishContent>(templates, "Main/Finish");
    Add<WallContent>(templates, "Walls/Wall");
    Add<SecretWall>(templates, "Walls/SecterWall");
    Add<SpikesObstacle>(templates, "Traps/Spikes");
    Add<HalfSpikesObstacle>(templates, "Traps/HalfSpikesBlock");
    Add<DynamicSpikes>(templates, "Traps/DynamicSpikes");
    Add<ShooterWallObstacle>(templates, "Traps/StationaryShooter");
    Add<MovingBlock>(templates, "Specials/MovingBlock");
    Add<MovingBlock>(templates, "Specials/HalfMovingBlock");
    Add<PortalContent>(templates, "Specials/Portal");
    Add<RicochetObstacle>(templates, "Specials/Ricochet");
    Add<DefaultEnemy>(templates, "Enemies/DefaultEnemy");
    Add<PatrolEnemy>(templates, "Enemies/PatrolEnemySpider");
    Add<PatrolEnemy>(templates, "Enemies/PatrolEnemyMonster");
    Add<PatrolEnemy>(templates, "Enemies/PatrolEnemyBee");
    Add<ChasingEnemy>(templates, "Enemies/ChasingEnemyBee");
    Add<ShooterEnemy>(templates, "Enemies/ShooterEnemy");
    Add<game::meta::CollectableResource>(templates, "Collectables/Coin");
    Add<game::meta::CollectableResource>(templates, "Collectables/Key");
    Add<game::meta::CollectableResource>(templates, "Collectables/Chest");
    Add<LevelCollectableObject>(templates, "Collectables/StarCollectable");
    Add<LevelCollectableObject>(templates, "Collectables/BerryCollectable");
    Add<LevelCollectableObject>(templates, "Collectables/SphereCollectable");
    Add<MeshGenerator>(templates, "Walls/MeshGenerator");
    // The real templates of the kinds that have them replace their stand-ins.
    RegisterWallTemplates(templates);
    RegisterPortalTemplates(templates);
    RegisterRicochetTemplates(templates);
    RegisterMovingBlockTemplates(templates);
}

}  // namespace app

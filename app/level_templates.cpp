// Level templates: stand-ins (an object with the content component of its kind) for the kinds not built yet,
// and the real templates of the kinds that are.
#include "app/level_templates.h"

#include <string>

#include "engine/assets/asset_catalogue.h"
#include "game/level/all_content_factories.h"
#include "game/level/collectables/collectables_templates.h"
#include "game/level/enemies/enemies_templates.h"
#include "game/level/moving_blocks/moving_block_templates.h"
#include "game/level/portals/portal_templates.h"
#include "game/level/ricochets/ricochet_templates.h"
#include "game/level/shooting/shooting_templates.h"
#include "game/level/spikes/spikes_templates.h"
#include "game/level/walls/mesh_generator.h"
#include "game/level/walls/wall_templates.h"
#include "game/meta/pickup_templates.h"

namespace app {

namespace {
template <class T>
void Add(engine::assets::AssetCatalogue& templates, const std::string& categoryAndName) {
    // The object takes the part after the last slash: in "Walls/Wall" the slash is at 5, so the
    // name is "Wall". With no slash, rfind gives npos, adding 1 wraps to 0 and the whole text is
    // kept.
    const std::string name = categoryAndName.substr(categoryAndName.rfind('/') + 1);
    // The lambda holds its own copy of the name, because the local one is gone once Add returns.
    templates.RegisterTemplate(
        "LevelObjects/" + categoryAndName + std::string(engine::assets::AssetCatalogue::TemplateSuffix),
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
    Add<WallContent>(templates, "Walls/Wall");
    // The spelling "SecterWall" is part of the address and also becomes the object's name, so
    // changing it here changes what a lookup must ask for.
    Add<SecretWall>(templates, "Walls/SecterWall");
    Add<MovingBlock>(templates, "Specials/MovingBlock");
    Add<MovingBlock>(templates, "Specials/HalfMovingBlock");
    Add<PortalContent>(templates, "Specials/Portal");
    Add<RicochetObstacle>(templates, "Specials/Ricochet");
    Add<game::meta::CollectableResource>(templates, "Collectables/Coin");
    Add<game::meta::CollectableResource>(templates, "Collectables/Key");
    Add<game::meta::CollectableResource>(templates, "Collectables/Chest");
    Add<MeshGenerator>(templates, "Walls/MeshGenerator");
    // The real templates of the kinds that have them replace their stand-ins.
    RegisterWallTemplates(templates);
    RegisterPortalTemplates(templates);
    RegisterRicochetTemplates(templates);
    RegisterMovingBlockTemplates(templates);
    RegisterSpikesTemplates(templates);
    RegisterCollectablesTemplates(templates);
    RegisterEnemiesTemplates(templates);
    RegisterShootingTemplates(templates);
    game::meta::RegisterPickupTemplates(templates);
}

}  // namespace app

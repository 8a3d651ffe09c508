// Stand-in pickups: an object with the pickup component and its kind's look.
#include "game/meta/pickup_templates.h"

#include <memory>
#include <string>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "game/level/content_sprites.h"
#include "game/meta/collectable_resource.h"

namespace game::meta {

namespace {
void Register(engine::assets::AssetCatalogue& catalogue, const std::string& name,
              std::shared_ptr<engine::render::Sprite> (*look)()) {
    catalogue.RegisterTemplate(
        "LevelObjects/Collectables/" + name + std::string(engine::assets::AssetCatalogue::TemplateSuffix),
        [name, look](engine::Transform* parent) {
            engine::GameObject* root = engine::GameObject::Create(name, parent);
            root->AddComponent<CollectableResource>();
            level::sprites::Show(*root, look(), 5);
            return root;
        });
}
}  // namespace

void RegisterPickupTemplates(engine::assets::AssetCatalogue& catalogue) {
    Register(catalogue, "Coin", level::sprites::Coin);
    Register(catalogue, "Key", level::sprites::Key);
    Register(catalogue, "Chest", level::sprites::Chest);
}

}  // namespace game::meta

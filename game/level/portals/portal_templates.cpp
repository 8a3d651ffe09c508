// A portal is a static trigger a little smaller than its cell (the hero enters it only by sliding into the
// cell), with a blue look for the first end of a pair and a red one for the second.
#include "game/level/portals/portal_templates.h"

#include <string>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/game_audio.h"
#include "game/level/content_sprites.h"
#include "game/level/portals/portal_content.h"

namespace game::level {

void RegisterPortalTemplates(engine::assets::AssetCatalogue& catalogue) {
    catalogue.RegisterTemplate(
        "LevelObjects/Specials/Portal" + std::string(engine::assets::AssetCatalogue::TemplateSuffix),
        [](engine::Transform* parent) {
            auto* go = engine::GameObject::Create("Portal", parent);
            go->AddComponent<engine::physics::BoxCollider>(
                engine::physics::BoxColliderDef{.size = {0.8f, 0.8f, 1}, .isTrigger = true});
            auto* blue = engine::GameObject::Create("Blue", &go->GetTransform());
            sprites::Show(*blue, sprites::PortalBlue(), 1);
            auto* red = engine::GameObject::Create("Red", &go->GetTransform());
            sprites::Show(*red, sprites::PortalRed(), 1);
            auto* number = engine::GameObject::Create("Number", &go->GetTransform());
            auto* portal = go->AddComponent<PortalContent>(blue, red, number);
            const GameAudio& audio = GameAudio::Current();
            portal->SetSounds(
                audio.AddWorldSound(go->GetTransform(), "InSound", foundation::SoundClips::PortalIn),
                audio.AddWorldSound(go->GetTransform(), "OutSound", foundation::SoundClips::PortalOut));
            return go;
        },
        {"lvlObject"});
}

}  // namespace game::level

// A ricochet unturned is a '/' mirror: a slide arriving rightwards leaves upwards, upwards leaves
// rightwards, leftwards leaves downwards and downwards leaves leftwards. The factory's turn about z turns
// the mirror with the object.
#include "game/level/ricochets/ricochet_templates.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/game_audio.h"
#include "game/level/content_sprites.h"
#include "game/level/ricochets/ricochet_obstacle.h"

namespace game::level {

namespace {
// The turn whose up axis is `up` and right axis is `right` (both unit grid axes): a quarter turn about z,
// with a half turn about y first when right is counter-clockwise from up.
engine::Quaternion Redirection(engine::Vector3 up, engine::Vector3 right) {
    for (float y : {0.0f, 180.0f})
        for (float z : {0.0f, 90.0f, 180.0f, 270.0f}) {
            const engine::Quaternion q = engine::Quaternion::Euler(0, y, z);
            if ((q * engine::Vector3::Up() - up).SqrMagnitude() < 1e-6f &&
                (q * engine::Vector3::Right() - right).SqrMagnitude() < 1e-6f)
                return q;
        }
    return engine::Quaternion::Identity();
}
}  // namespace

void RegisterRicochetTemplates(engine::assets::AssetCatalogue& catalogue) {
    catalogue.RegisterTemplate(
        "LevelObjects/Specials/Ricochet" + std::string(engine::assets::AssetCatalogue::TemplateSuffix),
        [](engine::Transform* parent) {
            auto* go = engine::GameObject::Create("Ricochet", parent);
            go->AddComponent<engine::physics::BoxCollider>(
                engine::physics::BoxColliderDef{.size = {1, 1, 1}, .isTrigger = true});
            sprites::Show(*go, sprites::Ricochet(), 5);
            auto* animator = go->AddComponent<engine::anim::Animator>();
            struct Turn {
                engine::Vector3 arriving, leaving;
            };
            const Turn turns[] = {{{1, 0, 0}, {0, 1, 0}},
                                  {{0, 1, 0}, {1, 0, 0}},
                                  {{-1, 0, 0}, {0, -1, 0}},
                                  {{0, -1, 0}, {-1, 0, 0}}};
            std::vector<engine::Transform*> redirections;
            for (const Turn& t : turns) {
                auto* r = engine::GameObject::Create("Redirection", &go->GetTransform());
                r->GetTransform().SetLocalRotation(Redirection(t.arriving, t.leaving));
                redirections.push_back(&r->GetTransform());
            }
            auto* ricochet = go->AddComponent<RicochetObstacle>(animator, std::move(redirections));
            ricochet->SetPushSound(GameAudio::Current().AddWorldSound(go->GetTransform(), "PushSound",
                                                                      foundation::SoundClips::RicochetPush));
            return go;
        },
        {"lvlObject"});
}

}  // namespace game::level

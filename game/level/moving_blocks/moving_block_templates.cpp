// A moving block is a solid box on a body, moved by a curve mover that eases in and out of each trip.
// The half block is the lower half of a cell, so the factory's turn can put it against any side.
#include "game/level/moving_blocks/moving_block_templates.h"

#include <memory>
#include <string>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/game_audio.h"
#include "game/level/content_sprites.h"
#include "game/level/moving_blocks/moving_block.h"
#include "game/play/curve_movement.h"

namespace game::level {

namespace {
void Register(engine::assets::AssetCatalogue& catalogue, const std::string& name,
              engine::physics::BoxColliderDef shape, std::shared_ptr<engine::render::Sprite> (*look)()) {
    catalogue.RegisterTemplate(
        "LevelObjects/Specials/" + name + std::string(engine::assets::AssetCatalogue::TemplateSuffix),
        [name, shape, look](engine::Transform* parent) {
            auto* go = engine::GameObject::Create(name, parent);
            sprites::Show(*go, look(), 5);
            auto* body = go->AddComponent<engine::physics::Rigidbody>();
            go->AddComponent<engine::physics::BoxCollider>(shape);
            // The speed is set from the record in Init.
            auto* block =
                go->AddComponent<MovingBlock>(std::make_unique<play::CurveMovement>(play::CurveMovement::Def{
                    .rigidbody = body,
                    .speed = 1.0f,
                    .animationCurve = engine::anim::AnimationCurve::EaseInOut(0, 0, 1, 1)}));
            block->SetMoveSound(GameAudio::Current().AddWorldSound(go->GetTransform(), "MoveSound",
                                                                   foundation::SoundClips::BlockMove));
            return go;
        },
        {"lvlObject"});
}
}  // namespace

void RegisterMovingBlockTemplates(engine::assets::AssetCatalogue& catalogue) {
    Register(catalogue, "MovingBlock", {.size = {1, 1, 1}}, sprites::MovingBlock);
    Register(catalogue, "HalfMovingBlock", {.center = {0, -0.25f, 0}, .size = {1, 0.5f, 1}},
             sprites::HalfMovingBlock);
}

}  // namespace game::level

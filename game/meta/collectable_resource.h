// A resource pickup lying in a cell (coin, key): the hero touches it and its pack goes to the level's
// balance through the broker.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/sound/sound_entry.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/collectables/player_attractor.h"
#include "game/level/spikes/custom_trigger.h"
#include "game/meta/collectable_resource_data.h"

namespace game::play {
class PlayerBehaviour;
}

namespace game::meta {

class CollectableResource : public level::BaseContentBehaviour<CollectableResourceData> {
public:
    // What the template wires.
    struct Def {
        engine::Ref<engine::physics::BoxCollider> trigger;
        engine::Ref<level::CustomTrigger> relay;
        engine::Ref<engine::render::SpriteRenderer> renderer;
        engine::Ref<foundation::SoundEntry> onCollectedSound;
        engine::Ref<level::PlayerAttractor> attractor;  // optional
    };
    void Setup(Def def) { _def = std::move(def); }

    engine::tasks::Task<void> Init(level::LevelBehaviour& level, level::GridBehaviour& grid,
                                   level::CellBehaviour& cell) override;
    bool IsCollected() const { return _isCollected; }
    // The pack the pickup gives: its record's (null without a record).
    virtual const IReadOnlyResourcePack* Content() const;

protected:
    // Announces the pickup (the scene's resources controller takes its pack meanwhile) and agrees.
    virtual bool CheckContactConditions(play::PlayerBehaviour& player);
    // Trigger and look off, a medium tap, the pickup sound. The object stays in its cell.
    virtual void OnCollected();

private:
    void CheckTrigger(engine::physics::Collider& collider);

    Def _def;
    bool _isCollected = false;
};

}  // namespace game::meta

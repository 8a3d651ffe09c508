// A star, berry or sphere the hero picks up by touching it; each pickup is announced on the broker.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/collectables/level_collectable_view.h"
#include "game/level/collectables/player_attractor.h"
#include "game/level/level_collectable_data.h"
#include "game/level/spikes/custom_trigger.h"

namespace game::play {
// Binds a collectable record to its place in a grid cell and to the parts that show it and sense
// touch. The parts arrive through Setup and the record through OnAssign. Subclasses may override
// the contact check and the reaction to a pickup, while the collider handler stays private.
class PlayerBehaviour;
}

namespace game::level {

class LevelCollectableObject : public BaseContentBehaviour<LevelCollectableData> {
public:
    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) override;
    bool IsCollected() const { return _isCollected; }

    // Template wiring.
    void Setup(engine::physics::BoxCollider& trigger, CustomTrigger& relay, LevelCollectableView& view,
               PlayerAttractor* attractor);

protected:
    void OnAssign(const std::shared_ptr<LevelCollectableData>& record) override;
    virtual bool CheckContactConditions(play::PlayerBehaviour& player);
    virtual void OnCollected();

private:
    void CheckTrigger(engine::physics::Collider& collider);

    engine::Ref<engine::physics::BoxCollider> _trigger;
    engine::Ref<CustomTrigger> _relay;
    engine::Ref<LevelCollectableView> _view;
    // Setup takes this one as a pointer and the other three by reference, so it may be empty:
    // check it before use.
    engine::Ref<PlayerAttractor> _attractor;
    // Other code can only read it, through IsCollected.
    bool _isCollected = false;
};

}  // namespace game::level

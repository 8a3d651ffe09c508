// The finish cell's content: the hero's first contact wins the level, reported once.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/finish_content_data.h"
#include "game/level/spikes/custom_trigger.h"

namespace game::play {
// Keeps the finish cell's state between setup and the win: the trigger collider it is given, a
// flag that starts false, and an event that hands listeners the hero.
class PlayerBehaviour;
}

namespace game::level {

class FinishContent : public BaseContentBehaviour<FinishContentData> {
public:
    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) override;
    // Only stores a reference to the collider; no subscription is made here.
    void SetTrigger(engine::physics::BoxCollider& trigger) { _trigger = &trigger; }
    bool IsReached() const { return _reached; }

    engine::Event<play::PlayerBehaviour&> Reached;

private:
    void OnEntered(engine::physics::Collider& collider);

    engine::Ref<engine::physics::BoxCollider> _trigger;
    bool _reached = false;
};

}  // namespace game::level

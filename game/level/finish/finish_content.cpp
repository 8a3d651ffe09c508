// The finish: its trigger, the one report and its standing on the nearest wall.
#include "game/level/finish/finish_content.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/level/ground.h"
#include "game/play/player_behaviour.h"

namespace game::level {

// Reports once when the hero reaches the finish. Init makes sure there is a trigger box and a
// relay for its contacts, reusing components already on the object, and then subscribes; OnEntered
// filters the contacts and raises Reached.
engine::tasks::Task<void> FinishContent::Init(LevelBehaviour& level, GridBehaviour& grid,
                                              CellBehaviour& cell) {
    co_await BaseContentBehaviour::Init(level, grid, cell);
    if (!_trigger) {
        engine::physics::BoxCollider* box = GetComponent<engine::physics::BoxCollider>();
        if (!box)
            box = GetGameObject().AddComponent<engine::physics::BoxCollider>(
                engine::physics::BoxColliderDef{.size = {0.9f, 0.9f, 0.9f}, .isTrigger = true});
        // A box found on the object may be solid, and then the hero would bump into it.
        box->SetIsTrigger(true);
        _trigger = box;
    }
    CustomTrigger* relay = GetComponent<CustomTrigger>();
    if (!relay) {
        relay = GetGameObject().AddComponent<CustomTrigger>();
        relay->SetTriggers({engine::Ref<engine::physics::Collider>(_trigger.Get())});
    }
    engine::Ref<FinishContent> self(this);
    relay->IntersectionStart.Add([self](CustomTrigger&, engine::physics::Collider& c) {
        if (FinishContent* f = self.Get()) f->OnEntered(c);
    });
    StandOnGroundAfterNextStep(*this);
}

void FinishContent::OnEntered(engine::physics::Collider& collider) {
    // Two hero colliders may enter in one step: only the first contact reports.
    if (_reached) return;
    // Looks on the body, so it does not matter which of the hero's colliders touched; other bodies
    // are ignored without using up the one report.
    engine::physics::Rigidbody* body = collider.AttachedRigidbody();
    play::PlayerBehaviour* hero = body ? body->GetComponent<play::PlayerBehaviour>() : nullptr;
    if (!hero) return;
    // Set before Reached runs, so a contact raised by a listener is not reported again.
    _reached = true;
    if (engine::physics::BoxCollider* t = _trigger.Get()) t->SetEnabled(false);
    Reached.Invoke(*hero);
}

}  // namespace game::level

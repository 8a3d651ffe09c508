// Pickup of level collectables.
#include "game/level/collectables/level_collectable_object.h"

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/rx/message_broker.h"
#include "game/level/collectable_object_collected_event.h"
#include "game/level/level_behaviour.h"
#include "game/play/player_behaviour.h"

namespace game::level {

// Turns the hero's touch into a single pickup. Setup stores the parts the template built and has
// to run before Init, which skips any part it was not given. Init shows the record, subscribes to
// the relay and switches the attractor on. From then on an entering collider goes through
// CheckTrigger, which publishes the event and then marks the object collected.
void LevelCollectableObject::Setup(engine::physics::BoxCollider& trigger, CustomTrigger& relay,
                                   LevelCollectableView& view, PlayerAttractor* attractor) {
    _trigger = &trigger;
    _relay = &relay;
    _view = &view;
    _attractor = attractor;
}

void LevelCollectableObject::OnAssign(const std::shared_ptr<LevelCollectableData>& record) {
    if (LevelCollectableView* v = _view.Get()) v->Assign(record);
}

engine::tasks::Task<void> LevelCollectableObject::Init(LevelBehaviour& level, GridBehaviour& grid,
                                                       CellBehaviour& cell) {
    co_await BaseContentBehaviour::Init(level, grid, cell);
    if (LevelCollectableView* v = _view.Get()) v->Assign(data);
    if (CustomTrigger* relay = _relay.Get()) {
        // The handler holds a Ref instead of a bare this, so a signal that arrives after the
        // object is destroyed does nothing.
        engine::Ref<LevelCollectableObject> self(this);
        relay->IntersectionStart.Add([self](CustomTrigger&, engine::physics::Collider& c) {
            if (LevelCollectableObject* o = self.Get()) o->CheckTrigger(c);
        });
    }
    if (PlayerAttractor* a = _attractor.Get()) {
        if (play::PlayerBehaviour* hero = level.Player())
            a->Assing(&hero->GetTransform(), level.Attractors());
        a->SetEnabled(true);
    }
}

void LevelCollectableObject::CheckTrigger(engine::physics::Collider& collider) {
    // Two hero colliders can enter in the same step; the first pickup is the only one.
    if (_isCollected) return;
    engine::physics::Rigidbody* body = collider.AttachedRigidbody();
    // Colliders without a body cannot belong to the hero. The hero is looked up on the body, so
    // any collider attached to that body counts.
    if (!body) return;
    play::PlayerBehaviour* hero = body->GetComponent<play::PlayerBehaviour>();
    if (hero && CheckContactConditions(*hero)) OnCollected();
}

bool LevelCollectableObject::CheckContactConditions(play::PlayerBehaviour& player) {
    // Besides answering, this announces the pickup, so a second call would announce it twice; the
    // _isCollected test in CheckTrigger guards against that.
    engine::rx::MessageBroker::Default().Publish(CollectableObjectCollectedEvent(this, &player));
    return true;
}

void LevelCollectableObject::OnCollected() {
    _isCollected = true;
    if (LevelCollectableView* v = _view.Get()) v->OnCollected();
    // Stops further contacts, while the flag set above covers those still to be delivered in the
    // same step.
    if (engine::physics::BoxCollider* t = _trigger.Get()) t->SetEnabled(false);
}

}  // namespace game::level

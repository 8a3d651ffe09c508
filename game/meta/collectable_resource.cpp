// Resource pickups.
#include "game/meta/collectable_resource.h"

#include "engine/physics/rigidbody.h"
#include "engine/rx/message_broker.h"
#include "game/foundation/haptics/vibration.h"
#include "game/level/level_behaviour.h"
#include "game/level/resource_collected_event.h"
#include "game/play/player_behaviour.h"

namespace game::meta {

// Turns a touch by the hero into one pickup. Init connects the trigger relay and the attractor,
// and each contact then goes through CheckTrigger, which looks for the hero, asks
// CheckContactConditions and on its consent calls OnCollected. The condition step also announces
// the pickup, so the pack is offered to listeners before the object is marked as collected and
// hidden.
engine::tasks::Task<void> CollectableResource::Init(level::LevelBehaviour& level, level::GridBehaviour& grid,
                                                    level::CellBehaviour& cell) {
    if (level::CustomTrigger* relay = _def.relay.Get()) {
        // The handler holds a reference it can test instead of a bare pointer, so a relay that
        // outlives the pickup calls nothing.
        engine::Ref<CollectableResource> self(this);
        relay->IntersectionStart.Add([self](level::CustomTrigger&, engine::physics::Collider& c) {
            if (CollectableResource* r = self.Get()) r->CheckTrigger(c);
        });
    }
    if (level::PlayerAttractor* a = _def.attractor.Get()) {
        // The target is assigned before the attractor is enabled, so it does not start without the
        // hero when there is one.
        if (play::PlayerBehaviour* hero = level.Player())
            a->Assing(&hero->GetTransform(), level.Attractors());
        a->SetEnabled(true);
    }
    co_await BaseContentBehaviour::Init(level, grid, cell);
}

const IReadOnlyResourcePack* CollectableResource::Content() const {
    return data ? &data->Pack() : nullptr;
}

void CollectableResource::CheckTrigger(engine::physics::Collider& collider) {
    // Two hero colliders can enter in one step; the first pickup is the only one.
    if (_isCollected) return;
    // The hero is looked up on the rigidbody, so the collider may sit on a child object. Colliders
    // without a body are ignored.
    engine::physics::Rigidbody* body = collider.AttachedRigidbody();
    play::PlayerBehaviour* hero = body ? body->GetComponent<play::PlayerBehaviour>() : nullptr;
    // A derived class may refuse in its override; the pickup then stays uncollected and a later
    // contact is tested again.
    if (hero && CheckContactConditions(*hero)) OnCollected();
}

bool CollectableResource::CheckContactConditions(play::PlayerBehaviour& player) {
    engine::rx::MessageBroker::Default().Publish(level::ResourceCollectedEvent(this, &player));
    return true;
}

void CollectableResource::OnCollected() {
    _isCollected = true;
    if (engine::physics::BoxCollider* t = _def.trigger.Get()) t->SetEnabled(false);
    if (engine::render::SpriteRenderer* r = _def.renderer.Get()) r->SetEnabled(false);
    foundation::Vibration::MediumImpact();
    if (foundation::SoundEntry* s = _def.onCollectedSound.Get()) s->Play();
}

}  // namespace game::meta

// The hero's score and damage rule.
#include "game/play/player_scores.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/physics/world_shape.h"
#include "engine/rx/add_to.h"
#include "engine/rx/frame_streams.h"
#include "game/foundation/executable.h"
#include "game/level/i_damage_source.h"
#include "game/play/contact_events.h"

namespace game::play {

namespace {

// Turns physics contacts into score changes and, at zero, into a death. Init hooks the body's
// contact events and a per-frame update that tracks the move direction; a contact that passes the
// layer filter goes through Collision to ApplyDamageInternal, which steals, damages or ignores.
// Gains are pushed on a stack from which Undo restores the score after a death. Death also
// switches the frame collider off, and switching it on again starts a short window in which
// objects already overlapping are ignored once each.
engine::GameObject* ObjectOf(level::IDamageSource* source) {
    auto* component = dynamic_cast<engine::Component*>(source);
    return component ? &component->GetGameObject() : nullptr;
}

// The unit direction of a move in the plane; zero for a move of 1e-5 or less.
engine::Vector2 PlaneDirection(engine::Vector3 d) {
    // For example (0.3, 0.4, 0) has length 0.5 and gives (0.6, 0.8).
    const float length = d.Magnitude();
    return length > 1e-5f ? engine::Vector2{d.x / length, d.y / length} : engine::Vector2{};
}

// Adds fn to the event picked by the member pointer and returns a handle that removes it. The
// handle holds a Ref, so disposing it after the component has gone does nothing.
engine::rx::DisposablePtr Listen(engine::Ref<ContactEvents> events,
                                 engine::Event<engine::GameObject&> ContactEvents::*which,
                                 std::function<void(engine::GameObject&)> fn) {
    if (!events) return engine::rx::Disposable::Empty();
    engine::EventHandlerId id = ((*events).*which).Add(std::move(fn));
    return engine::rx::Disposable::Create([events, which, id] {
        if (ContactEvents* e = events.Get()) (e->*which).Remove(id);
    });
}

}  // namespace

void PlayerScores::Init(int startScores, engine::Ref<engine::Object> ownerObject) {
    owner = std::move(ownerObject);
    scores = std::make_unique<engine::rx::ReactiveProperty<int>>(startScores);
    // Seeds the position so that the first update does not read the distance from the origin as a
    // move.
    if (engine::physics::Rigidbody* body = _def.rigidbody.Get())
        lastPosition = body->GetTransform().Position();

    // This subscription and the contact handlers capture this, so Dispose must run before the
    // object is destroyed.
    _disposables.Add(engine::rx::EveryUpdate().Subscribe([this](const int64_t&) { UpdateMoveDirection(); }));
    engine::physics::Rigidbody* body = _def.rigidbody.Get();
    if (!body) return;
    engine::GameObject& bodyObject = body->GetGameObject();
    engine::Ref<ContactEvents> events = bodyObject.GetComponent<ContactEvents>();
    if (!events) events = bodyObject.AddComponent<ContactEvents>();
    auto onContact = [this](engine::GameObject& other) {
        // Checked at the moment of contact, so a contact arriving while stopped is dropped, not
        // kept for later.
        if (isStopped || !_def.collisionLayers.Contains(other.Layer())) return;
        Collision(other);
    };
    // Triggers and solid collisions follow the same rule.
    _disposables.Add(Listen(events, &ContactEvents::TriggerEntered, onContact));
    _disposables.Add(Listen(events, &ContactEvents::CollisionEntered, onContact));
}

void PlayerScores::UpdateMoveDirection() {
    engine::physics::Rigidbody* body = _def.rigidbody.Get();
    if (!body) return;
    const engine::Vector3 position = body->GetTransform().Position();
    moveDirection = PlaneDirection(position - lastPosition);
    lastPosition = position;
}

// Contacts come from the physics step, before this frame's update: a body that has moved since the last
// frame is judged by that move, or a slide's first step would count as standing still.
engine::Vector2 PlayerScores::DirectionAtContact() const {
    engine::physics::Rigidbody* body = _def.rigidbody.Get();
    const engine::Vector2 moved =
        body ? PlaneDirection(body->GetTransform().Position() - lastPosition) : engine::Vector2{};
    // Falls back to the last frame's direction when the body has not moved since the last update.
    return moved == engine::Vector2{} ? moveDirection : moved;
}

void PlayerScores::Collision(engine::GameObject& other) {
    if (auto* source = other.GetComponent<level::IDamageSource>()) ApplyDamageInternal(source);
}

// Applies one contact. Stealing is tried first: score 5 against a stealable source of damage 3
// becomes 8 and the source is killed. If the score is too low to steal, a source that can damage
// from this direction takes its amount unless the hero is invincible: score 2 against 3 becomes 0,
// and the hero dies.
void PlayerScores::ApplyDamageInternal(level::IDamageSource* source) {
    if (!source || isDead) return;
    if (!_overlappedOnRevive.empty()) {
        engine::GameObject* object = ObjectOf(source);
        auto it =
            std::find_if(_overlappedOnRevive.begin(), _overlappedOnRevive.end(),
                         [object](const engine::Ref<engine::GameObject>& r) { return r.Get() == object; });
        if (object && it != _overlappedOnRevive.end()) {
            // The entry is used up by one contact, so a later contact with the same object counts.
            _overlappedOnRevive.erase(it);
            return;
        }
    }
    // Read before any change, because the death data reports the score the hero had before the
    // fatal hit.
    const int lastScore = scores->Value();
    const bool steal = source->CanStealScore();
    const bool canDamage = source->CanDamaging(DirectionAtContact());
    if (!steal && !canDamage) return;
    if (steal && lastScore >= source->Damage()) {
        AddScores(source->Damage());
        source->Kill();
    } else if (!IsInivincible && canDamage) {
        // Clamped, so a hit larger than the score leaves 0 and not a negative value.
        scores->SetValue(std::max(0, lastScore - source->Damage()));
    }
    if (scores->Value() > 0) return;
    engine::Ref<IDamageable> self = owner ? AsRef(*owner.Get()) : engine::Ref<IDamageable>();
    death.OnNext(level::DeathData(self, owner, lastScore, source->Damage(),
                                  engine::Ref<level::IDamageSource>(source)));
    isDead = true;
    SetFrameEnabled(false);
}

void PlayerScores::AddScores(int value) {
    scores->SetValue(scores->Value() + value);
    Save();
}

void PlayerScores::Save() {
    // Zero is not saved, so Undo cannot restore a dead hero to a score of 0 from the stack.
    if (scores->Value() > 0) scoresStates.push(scores->Value());
}

// Returns to the latest saved score, not to the one just before the hit: with 5 saved, hits to 1
// and then 0 still give back 5. Each call uses up one entry; with none left the value stays as it
// is.
void PlayerScores::Undo() {
    if (!scoresStates.empty()) {
        scores->SetValue(scoresStates.top());
        scoresStates.pop();
    }
    isDead = false;
    SetFrameEnabled(true);
}

void PlayerScores::SetFrameEnabled(bool enabled) {
    engine::physics::Collider* frame = _def.frame.Get();
    // Undo on a living hero finds the frame already on and stops here, so no contacts are ignored.
    if (!frame || frame->Enabled() == enabled) return;
    frame->SetEnabled(enabled);
    if (!enabled) return;
    // The collider meets what it overlaps afresh at the next physics step; whatever it overlaps now was
    // already met before it went off (the killer among them).
    _overlappedOnRevive.clear();
    const engine::physics::WorldShape shape = frame->ComputeWorldShape();
    const engine::Vector3 center{shape.center.x, shape.center.y, 0};
    std::vector<engine::physics::Collider*> overlapping =
        shape.kind == engine::physics::ShapeKind::Circle
            ? engine::physics::Physics::OverlapSphere(center, shape.radius)
            : engine::physics::Physics::OverlapBox(center, {shape.halfExtents.x, shape.halfExtents.y, 0});
    for (engine::physics::Collider* c : overlapping)
        if (c != frame && c->AttachedRigidbody() != _def.rigidbody.Get())
            _overlappedOnRevive.emplace_back(&c->GetGameObject());
    // A window left from an earlier revive would otherwise clear the new list too soon.
    if (_reviveWindow) _reviveWindow->Dispose();
    if (_overlappedOnRevive.empty()) return;
    // Entries that met no contact by then are dropped, so touching those objects later counts as
    // usual.
    _reviveWindow =
        foundation::Executable::NextFixedAndRegularFrameSync([this] { _overlappedOnRevive.clear(); });
    _disposables.Add(_reviveWindow);
}

void PlayerScores::Dispose() {
    if (_disposables.IsDisposed()) return;
    _disposables.Dispose();
}

}  // namespace game::play

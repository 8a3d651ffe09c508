// Attraction of a collectable's visual.
#include "game/level/collectables/player_attractor.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/level/collectables/resting_attractors.h"

namespace game::level {

void PlayerAttractor::Setup(engine::Transform& pivot, engine::anim::AnimationCurve maxOffset) {
    _pivot = engine::Ref<engine::Transform>(pivot.GetGameObject().LifeHandle(), &pivot);
    _maxOffset = std::move(maxOffset);
    _defaultPosition = pivot.Position();
}

void PlayerAttractor::Assing(engine::Transform* player, RestingAttractors& rest) {
    Leave();
    _player = player ? engine::Ref<engine::Transform>(player->GetGameObject().LifeHandle(), player)
                     : engine::Ref<engine::Transform>();
    // The cell has its place by now; the template may have been built before it had.
    if (engine::Transform* p = _pivot.Get()) _defaultPosition = p->Position();
    _leaned = false;
    _rest = &rest;
    Join();
}

engine::Vector3 PlayerAttractor::SelfPosition() const {
    engine::Transform* p = _pivot.Get();
    return p ? p->Position() : engine::Vector3{};
}

// It joins at Start, as the engine starts a component before its first Update.
void PlayerAttractor::Start() {
    Join();
}

void PlayerAttractor::OnEnable() {
    if (HasStarted()) Join();
}

void PlayerAttractor::OnDisable() {
    Leave();
}

void PlayerAttractor::Join() {
    if (!HasStarted() || !IsActiveAndEnabled()) return;
    if (RestingAttractors* rest = _rest.Get()) rest->Watch(*this);
}

void PlayerAttractor::Leave() {
    if (RestingAttractors* rest = _rest.Get()) rest->Forget(*this);
}

namespace {
bool SamePlace(engine::Vector3 a, engine::Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
}  // namespace

void PlayerAttractor::Lean() {
    engine::Transform* player = _player.Get();
    if (!player) return;
    // At its place the visual is where it rests: out of the hero's reach there is nothing to do, and the
    // visual is not read at all.
    if (!_leaned && !((player->Position() - _defaultPosition).SqrMagnitude() < _sqrDistance)) return;
    engine::Transform* pivot = _pivot.Get();
    if (!pivot) return;
    engine::Vector3 direction = player->Position() - pivot->Position();
    const float d2 = direction.SqrMagnitude();
    if (d2 < _sqrDistance) {
        const float limit = _maxOffset.Evaluate(d2 / _sqrDistance);
        if (direction.Magnitude() > limit) direction = direction.Normalized() * limit;
        const engine::Vector3 target = _defaultPosition + direction;
        pivot->SetPosition(
            engine::Vector3::MoveTowards(pivot->Position(), target, MOVE_SPEED * engine::Time::DeltaTime()));
    } else if (!SamePlace(pivot->Position(), _defaultPosition)) {
        pivot->SetPosition(_defaultPosition);  // only when it leaned: an unmoved transform stays unmoved
    }
    _leaned = !SamePlace(pivot->Position(), _defaultPosition);
}

}  // namespace game::level

// Attraction of a collectable's visual.
#include "game/level/collectables/player_attractor.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game::level {

void PlayerAttractor::Setup(engine::Transform& pivot, engine::anim::AnimationCurve maxOffset) {
    _pivot = engine::Ref<engine::Transform>(pivot.GetGameObject().LifeHandle(), &pivot);
    _maxOffset = std::move(maxOffset);
    _defaultPosition = pivot.Position();
}

void PlayerAttractor::Assing(engine::Transform* player) {
    _player = player ? engine::Ref<engine::Transform>(player->GetGameObject().LifeHandle(), player)
                     : engine::Ref<engine::Transform>();
    // The cell has its place by now; the template may have been built before it had.
    if (engine::Transform* p = _pivot.Get()) _defaultPosition = p->Position();
}

engine::Vector3 PlayerAttractor::SelfPosition() const {
    engine::Transform* p = _pivot.Get();
    return p ? p->Position() : engine::Vector3{};
}

void PlayerAttractor::Update() {
    engine::Transform* pivot = _pivot.Get();
    engine::Transform* player = _player.Get();
    if (!pivot || !player) return;
    engine::Vector3 direction = player->Position() - pivot->Position();
    const float d2 = direction.SqrMagnitude();
    if (d2 < _sqrDistance) {
        const float limit = _maxOffset.Evaluate(d2 / _sqrDistance);
        if (direction.Magnitude() > limit) direction = direction.Normalized() * limit;
        const engine::Vector3 target = _defaultPosition + direction;
        pivot->SetPosition(
            engine::Vector3::MoveTowards(pivot->Position(), target, MOVE_SPEED * engine::Time::DeltaTime()));
    } else if (const engine::Vector3 at = pivot->Position();
               at.x != _defaultPosition.x || at.y != _defaultPosition.y || at.z != _defaultPosition.z) {
        pivot->SetPosition(_defaultPosition);  // only when it leaned: an unmoved transform stays unmoved
    }
}

}  // namespace game::level

// Redirections by the axes of the ricochet's child transforms, and its push animation.
#include "game/level/ricochets/ricochet_obstacle.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/level/cell_behaviour.h"
#include "game/level/layers.h"

namespace game::level {

int RicochetObstacle::ricochet() {
    static const int id = engine::anim::Animator::StringToHash("ricochet");
    return id;
}

RicochetObstacle::RicochetObstacle(engine::anim::Animator* a, std::vector<engine::Transform*> redirections)
    : animator(a), _redirections(std::move(redirections)) {}

namespace {
// A turned axis carries rounding noise (0.99999994 for 1); the slide search steps into the next cell by
// the direction's components, so a grid axis must come out exact.
engine::Vector3 Snap(engine::Vector3 v) {
    auto snap = [](float c) {
        const float r = std::round(c);
        return std::abs(c - r) < 1e-5f ? r : c;
    };
    return {snap(v.x), snap(v.y), snap(v.z)};
}
}  // namespace

engine::Vector3 RicochetObstacle::ChangeDirection(engine::Vector3 moveDirection) {
    for (engine::Transform* r : _redirections) {
        const engine::Vector3 d = Snap(r->Up()) - moveDirection;
        if (d.SqrMagnitude() < 1e-5f * 1e-5f) return Snap(r->Right());
    }
    return moveDirection;
}

engine::tasks::Task<void> RicochetObstacle::Init(LevelBehaviour& level, GridBehaviour& grid,
                                                 CellBehaviour& cell) {
    co_await BaseContentBehaviour<EmptyContentData>::Init(level, grid, cell);
    _cell = &cell;
    _initialised = true;
}

void RicochetObstacle::OnTriggerEnter(engine::physics::Collider& other) {
    if (!_initialised || other.GetGameObject().Layer() != Layers::Player()) return;
    if (engine::anim::Animator* a = animator.Get()) a->SetTrigger(ricochet());
    if (foundation::SoundEntry* sound = _pushSound.Get()) sound->Play();
}

}  // namespace game::level

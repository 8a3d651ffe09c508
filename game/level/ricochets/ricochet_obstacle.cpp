// Redirections by the axes of the ricochet's child transforms, and its push animation.
#include "game/level/ricochets/ricochet_obstacle.h"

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

engine::Vector3 RicochetObstacle::ChangeDirection(engine::Vector3 moveDirection) {
    for (engine::Transform* r : _redirections) {
        const engine::Vector3 d = r->Up() - moveDirection;
        if (d.SqrMagnitude() < 1e-5f * 1e-5f) return r->Right();
    }
    return moveDirection;
}

engine::tasks::Task<void> RicochetObstacle::Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) {
    co_await BaseContentBehaviour<EmptyContentData>::Init(level, grid, cell);
    _cell = &cell;
    _initialised = true;
}

void RicochetObstacle::OnTriggerEnter(engine::physics::Collider& other) {
    if (!_initialised || other.GetGameObject().Layer() != Layers::Player()) return;
    if (engine::anim::Animator* a = animator.Get()) a->SetTrigger(ricochet());
}

}  // namespace game::level

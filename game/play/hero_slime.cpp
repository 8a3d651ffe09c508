// Hero moves to slime trails.
#include "game/play/hero_slime.h"

#include <cmath>

namespace game::play {

void HeroSlime::Start() {
    if (!_def.movement) return;
    engine::Ref<HeroSlime> self(this);
    _moves = _def.movement->IsMove().Subscribe([self](const bool& moving) {
        if (HeroSlime* slime = self.Get()) slime->OnMoveChanged(moving);
    });
}

void HeroSlime::OnMoveChanged(bool moving) {
    foundation::SlimeMoveEffect* effect = _def.effect.Get();
    if (!effect || moving == _moving) return;
    _moving = moving;
    if (!moving) {
        effect->OnMoveFinished();
        return;
    }
    // The view turns toward the side it will land on while it slides: the trail keeps to the side it rested
    // on when the move began, snapped to the grid's axes.
    const engine::GameObject* pivot = _def.pivot.Get();
    const engine::Vector3 up = pivot ? pivot->GetTransform().Up() : engine::Vector3::Up();
    const engine::Vector2 side = std::fabs(up.x) > std::fabs(up.y)
                                     ? engine::Vector2{up.x > 0 ? 1.0f : -1.0f, 0}
                                     : engine::Vector2{0, up.y < 0 ? -1.0f : 1.0f};
    const engine::Vector3 direction = _def.movement->MoveDirection();
    effect->OnMoveStarted([side] { return side; }, {direction.x, direction.y});
}

void HeroSlime::OnDestroy() {
    if (_moves) _moves->Dispose();
}

}  // namespace game::play

// The hero leaves slime along what it slides past: its moves drive a slime move effect.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/rx/disposable.h"
#include "game/foundation/slime_move_effect.h"
#include "game/play/i_movement.h"

namespace game::play {

// Each move of the mover starts the effect with the pivot's up at the start as the character's up; its end
// lays the trails.
class HeroSlime final : public engine::Component {
public:
    struct Def {
        engine::Ref<foundation::SlimeMoveEffect> effect;
        std::shared_ptr<IMovement> movement;
        engine::Ref<engine::GameObject> pivot;
    };
    explicit HeroSlime(Def def) : _def(std::move(def)) {}

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnMoveChanged(bool moving);

    Def _def;
    engine::rx::DisposablePtr _moves;
    bool _moving = false;
};

}  // namespace game::play

// The pop-in of a showing view: from the hidden size a little past full size, then back to full size.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace game::screens {

// Stops the target's running tweens, sets its scale to `from`, grows it to `overshoot` in 70% of the
// duration and to 1 in the remaining 30%, on game time.
void PopIn(engine::GameObject& target, engine::Vector3 from, float overshoot, float duration,
           engine::tween::Ease ease);

}  // namespace game::screens

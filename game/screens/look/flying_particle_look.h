// A ready flying-resource effect: an interface particle emitter, its attractor and the effect that drives
// them, under an interface element.
#pragma once

#include "engine/core/transform.h"
#include "game/foundation/flying_ui_particle.h"
#include "game/screens/look/screen_art.h"

namespace game::screens {

struct FlyingParticleLook {
    // Particles drawn with the sprite (a coin, a booster icon), sized and flown as the counters expect.
    static foundation::FlyingUIParticle* Build(engine::Transform& parent, const Sprite& sprite);
};

}  // namespace game::screens

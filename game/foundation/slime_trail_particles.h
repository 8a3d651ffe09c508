// The slime trail as particles: the emission mesh's edges shed drops for a while, then the trail goes.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "game/foundation/i_mesh_emitter.h"

namespace game::foundation {

// Emits through the ParticleSystem on its object; once it has played and its last drop is gone, it
// destroys its object, so trails do not pile up over a level.
class SlimeTrailParticles final : public engine::Component, public IMeshEmitter {
public:
    explicit SlimeTrailParticles(engine::render::ParticleSystem& system) : _system(&system) {}

    void SetShapeMesh(std::shared_ptr<engine::render::Mesh> mesh) override;
    void SetRateOverTime(float rate) override;
    void Play() override;

    engine::render::ParticleSystem* System() const { return _system.Get(); }

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::render::ParticleSystem> _system;
    bool _played = false;
};

}  // namespace game::foundation

// Slime drops along a baked trail.
#include "game/foundation/slime_trail_particles.h"

#include "engine/core/game_object.h"

namespace game::foundation {

// Passes the mesh and rate on to a particle system held by handle, starts it on Play, then polls
// it in LateUpdate.
void SlimeTrailParticles::SetShapeMesh(std::shared_ptr<engine::render::Mesh> mesh) {
    if (engine::render::ParticleSystem* system = _system.Get()) system->SetShapeMesh(mesh);
}

void SlimeTrailParticles::SetRateOverTime(float rate) {
    if (engine::render::ParticleSystem* system = _system.Get()) system->Simulation().SetRatePerSecond(rate);
}

void SlimeTrailParticles::Play() {
    if (engine::render::ParticleSystem* system = _system.Get()) system->Play();
    _played = true;
}

void SlimeTrailParticles::LateUpdate() {
    engine::render::ParticleSystem* system = _system.Get();
    // Without _played, a trail still waiting for Play would be destroyed as idle. A system that is
    // already gone counts as finished.
    if (_played && (!system || !system->IsPlaying())) engine::Object::Destroy(GetGameObject());
}

}  // namespace game::foundation

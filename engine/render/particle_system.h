// Particles drawn in the world: a particle simulation in the object's own space, stepped on game time and
// drawn in the world pass as squares of the particles' sizes, tinted by their colours.
#pragma once

#include <memory>

#include "engine/anim/particle_simulation.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine::render {

// The emitter's origin is the object's position (or, with a shape mesh, the mesh's points in the object's
// space). Particles keep to that space: moving the object moves its live particles with it. The simulation
// is the pool: it never holds more than its definition's maxParticles.
class ParticleSystem : public Renderer {
public:
    anim::ParticleSimulation& Simulation() { return _simulation; }
    const anim::ParticleSimulation& Simulation() const { return _simulation; }
    void SetDef(anim::ParticleEmitterDef def) { _simulation.SetDef(std::move(def)); }
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    // The particles' picture; without one each is a plain square.
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }

    // Emits along the mesh's outline (the sides of its triangles that no other triangle shares), in the
    // object's space; null: from the point.
    void SetShapeMesh(const std::shared_ptr<Mesh>& mesh);

    void Play() { _simulation.Play(); }
    void Stop(bool clear = false) { _simulation.Stop(clear); }
    void Emit(int count) { _simulation.Emit(count); }
    // Emitting, or with live particles.
    bool IsPlaying() const { return _simulation.IsAlive(); }

    void Update() override;
    void Emit(const Camera::Projection& view, DrawList& out) const override;

private:
    anim::ParticleSimulation _simulation;
    std::shared_ptr<Sprite> _sprite;
};

}  // namespace engine::render

// Particles drawn in the interface: a particle simulation in an element's space, with an optional
// attractor element that pulls the particles in and is told of each arrival.
#pragma once

#include <memory>

#include "engine/anim/particle_simulation.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class UIParticleAttractor;

// The simulation runs in the element's local space (its pivot is the emitter's origin), stepped in its
// Update by game time (or real time with SetUseUnscaledTime), and drawn as squares of the particles'
// sizes with the sprite (plain colour without one), tinted by their colours and the element's colour.
// Particles catch no pointers.
class UIParticleSystem : public Graphic {
public:
    anim::ParticleSimulation& Simulation() { return _simulation; }
    const anim::ParticleSimulation& Simulation() const { return _simulation; }
    const std::shared_ptr<render::Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<render::Sprite> s) { _sprite = std::move(s); }
    bool UseUnscaledTime() const { return _unscaled; }
    void SetUseUnscaledTime(bool on) { _unscaled = on; }

    void Play() { _simulation.Play(); }
    void Stop(bool clear = false) { _simulation.Stop(clear); }
    // Emitting or with live particles.
    bool IsPlaying() const { return _simulation.IsAlive(); }

    // While the attractor lives, is active and enabled, the particles fly to it.
    UIParticleAttractor* Attractor() const { return _attractor.Get(); }
    void SetAttractor(UIParticleAttractor* attractor) { _attractor = attractor; }

    void Awake() override;
    void Update() override;
    void Emit(const GraphicContext& ctx, render::DrawList& out) const override;
    bool HitTest(Vector2) const override { return false; }

private:
    anim::ParticleSimulation _simulation;
    std::shared_ptr<render::Sprite> _sprite;
    bool _unscaled = false;
    Ref<UIParticleAttractor> _attractor;
};

// The point particles fly to: the element's pivot. onAttracted is raised once for every particle that
// arrives, in the frame it arrives.
class UIParticleAttractor : public Component {
public:
    Event<> onAttracted;

    // Delay, travel times, ease and arrival radius of the pull (the target is this element).
    const anim::ParticleAttraction& Settings() const { return _settings; }
    void SetSettings(anim::ParticleAttraction settings) { _settings = settings; }

private:
    anim::ParticleAttraction _settings;
};

}  // namespace engine::ui

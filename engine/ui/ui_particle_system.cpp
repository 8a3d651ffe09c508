// Stepping interface particles toward their attractor, and drawing them.
#include "engine/ui/ui_particle_system.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_quad.h"
#include "engine/ui/rect_node.h"

namespace engine::ui {

// Steps a particle simulation in the element's local space and draws its particles as tinted
// quads. Update sets the pull and the arrival callback anew before each step, and Emit only reads
// the particles that the step left behind.
void UIParticleSystem::Awake() {
    Graphic::Awake();
    SetRaycastTarget(false);
}

void UIParticleSystem::Update() {
    UIParticleAttractor* attractor = _attractor.Get();
    if (attractor && attractor->IsActiveAndEnabled() && !attractor->IsDestroyRequested()) {
        anim::ParticleAttraction pull = attractor->Settings();
        // The simulation works in local space, so the attractor's world position is converted,
        // each frame because either element may have moved.
        const Vector3 there = GetTransform().InverseTransformPoint(attractor->GetTransform().Position());
        pull.target = {there.x, there.y};
        _simulation.SetAttraction(pull);
        // The callback holds a Ref, not the raw pointer, and checks it at each arrival, as a
        // handler may have destroyed the attractor meanwhile.
        Ref<UIParticleAttractor> target(attractor);
        _simulation.onArrived = [target](const anim::Particle&) {
            if (UIParticleAttractor* a = target.Get()) a->onAttracted.Invoke();
        };
    } else {
        // Both are cleared, so neither the pull nor the callback of an earlier attractor lingers.
        _simulation.SetAttraction(std::nullopt);
        _simulation.onArrived = nullptr;
    }
    _simulation.Step(_unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void UIParticleSystem::Emit(const GraphicContext& ctx, render::DrawList& out) const {
    const auto& particles = _simulation.Particles();
    if (particles.empty()) return;
    const Transform& t = GetTransform();
    const render::Sprite* sprite = _sprite && _sprite->texture ? _sprite.get() : nullptr;
    const Color tint = DrawColor(ctx);
    std::vector<render::DrawVertex> v;
    std::vector<int> idx;
    v.reserve(particles.size() * 4);
    idx.reserve(particles.size() * 6);
    for (const anim::Particle& p : particles) {
        // Also drops a NaN size.
        if (!(p.size > 0)) continue;
        const Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        // Taken from the vertices so far, not the particle's index, because skipped particles add
        // none. The third drawn quad starts at 8 and uses 8, 9, 10 and 8, 10, 11.
        const int base = static_cast<int>(v.size());
        const render::ParticleQuad q = render::MakeParticleQuad(p.size, sprite);
        for (int i = 0; i < 4; ++i) {
            const Vector3 w =
                t.TransformPoint({p.position.x + q.corners[i].x, p.position.y + q.corners[i].y, 0});
            v.push_back({{w.x, w.y}, c, q.uvs[i]});
        }
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    out.AddTriangles(sprite ? sprite->texture : nullptr, v.data(), v.size(), idx.data(), idx.size());
}

}  // namespace engine::ui

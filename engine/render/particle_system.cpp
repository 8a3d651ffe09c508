// Stepping world particles and drawing them through a camera.
#include "engine/render/particle_system.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_quad.h"

namespace engine::render {

// Turns the simulation's particles into coloured, textured quads for each camera, and feeds the
// simulation the edges it emits from. Update advances the particles, while Emit only reads them,
// so several cameras can draw the same state. A position goes from the object's space through
// TransformPoint to the world, then through WorldToScreen to pixels. SetShapeMesh replaces the
// edges, and a null or invalid mesh leaves the list empty.
void ParticleSystem::SetShapeMesh(const std::shared_ptr<Mesh>& mesh) {
    std::vector<std::pair<Vector2, Vector2>> edges;
    if (mesh && mesh->IsValid()) {
        // The outline: sides of one triangle only (a quad's diagonal is inside it). A mesh with no outline
        // side gives all of them.
        std::map<std::pair<int, int>, int> uses;
        std::vector<std::pair<int, int>> order;
        for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3)
            for (size_t k = 0; k < 3; ++k) {
                int a = mesh->triangles[t + k];
                int b = mesh->triangles[t + (k + 1) % 3];
                // Neighbouring triangles may walk a shared side in opposite directions; ordering
                // the ends gives both the same key.
                if (a > b) std::swap(a, b);
                if (uses[{a, b}]++ == 0) order.emplace_back(a, b);
            }
        // For the triangles 0,1,2 and 0,2,3 the side 0-2 counts twice and the other four once, so
        // only those four are kept.
        const bool outlined =
            std::any_of(order.begin(), order.end(), [&](const auto& e) { return uses[e] == 1; });
        for (const auto& e : order) {
            if (outlined && uses[e] != 1) continue;
            const Vector3 pa = mesh->vertices[static_cast<size_t>(e.first)];
            const Vector3 pb = mesh->vertices[static_cast<size_t>(e.second)];
            edges.emplace_back(Vector2{pa.x, pa.y}, Vector2{pb.x, pb.y});
        }
    }
    _simulation.SetShapeEdges(std::move(edges));
}

void ParticleSystem::Update() {
    _simulation.Step(Time::DeltaTime());
}

void ParticleSystem::Emit(const Camera::Projection& view, DrawList& out) const {
    const auto& particles = _simulation.Particles();
    if (particles.empty()) return;
    const Transform& t = GetTransform();
    const Sprite* sprite = _sprite && _sprite->texture ? _sprite.get() : nullptr;
    std::vector<DrawVertex> v;
    std::vector<int> idx;
    v.reserve(particles.size() * 4);
    idx.reserve(particles.size() * 6);
    for (const anim::Particle& p : particles) {
        // Written as a negation so that a NaN size is skipped along with zero and negative ones.
        if (!(p.size > 0)) continue;
        const Color c = Tint(p.color);
        const ParticleQuad q = MakeParticleQuad(p.size, sprite);
        DrawVertex quad[4];
        bool inView = true;
        for (int i = 0; i < 4 && inView; ++i) {
            const Vector3 s = view.WorldToScreen(
                t.TransformPoint({p.position.x + q.corners[i].x, p.position.y + q.corners[i].y, 0}));
            // One corner outside the clip range drops the whole square. The loop then stops with
            // later corners unset, which is why the check below tests inView before it reads the
            // quad.
            inView = s.z >= view.nearClip && s.z <= view.farClip;
            quad[i] = {{s.x, s.y}, c, q.uvs[i]};
        }
        if (!inView || !OverlapsView(view, quad, 4)) continue;
        // Indices count from the vertices already stored: after two visible particles base is 8,
        // giving 8, 9, 10 and 8, 10, 11.
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), quad, quad + 4);
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!idx.empty())
        out.AddTriangles(sprite ? sprite->texture : nullptr, v.data(), v.size(), idx.data(), idx.size());
}

}  // namespace engine::render

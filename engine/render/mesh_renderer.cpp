// A mesh as projected triangles; triangles crossing the near plane are dropped.
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"

namespace engine::render {

// Projects and colours each vertex once, then keeps the triangles whose corners all lie within the
// depth range. An absent, empty or invalid mesh leaves before any work, and that check is what
// lets the loops index the lists without testing bounds.
void MeshRenderer::Emit(const Camera::Projection& view, DrawList& out) const {
    if (!_mesh || _mesh->triangles.empty() || !_mesh->IsValid()) return;
    const Mesh& m = *_mesh;
    const Transform& t = GetTransform();
    Color tint = Tint(_color);
    std::vector<DrawVertex> v(m.vertices.size());
    std::vector<char> visible(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        Vector3 p = view.WorldToScreen(t.TransformPoint(m.vertices[i]));
        visible[i] = p.z >= view.nearClip && p.z <= view.farClip;
        Color c = m.colors.empty() ? tint
                                   : Color{m.colors[i].r * tint.r, m.colors[i].g * tint.g,
                                           m.colors[i].b * tint.b, m.colors[i].a * tint.a};
        // Mesh coordinates start at the bottom of the texture and draw vertices at the top, so v
        // is flipped: 0 becomes 1.
        Vector2 uv = m.uv.empty() ? Vector2{0, 0} : Vector2{m.uv[i].x, 1 - m.uv[i].y};
        v[i] = {{p.x, p.y}, c, uv};
    }
    if (!OverlapsView(view, v.data(), v.size())) return;
    std::vector<int> idx;
    idx.reserve(m.triangles.size());
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
        if (visible[static_cast<size_t>(a)] && visible[static_cast<size_t>(b)] &&
            visible[static_cast<size_t>(c)])
            idx.insert(idx.end(), {a, b, c});
    }
    std::shared_ptr<Texture> tex = SharedMaterial() ? SharedMaterial()->MainTexture() : nullptr;
    // The full vertex list is passed even when triangles were dropped, so the mesh's indices stay
    // correct unchanged. If none are left, AddTriangles adds nothing.
    out.AddTriangles(tex, v.data(), v.size(), idx.data(), idx.size());
}

}  // namespace engine::render

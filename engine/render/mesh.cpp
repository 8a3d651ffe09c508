// Mesh validation and the built-in shapes.
#include "engine/render/mesh.h"

#include <algorithm>

namespace engine::render {

// Checks index and attribute lists against the vertices, and builds flat shapes centred on the
// origin in the z = 0 plane. The shapes fill positions and texture coordinates but leave colours
// empty, which counts as valid.
void Mesh::Clear() {
    vertices.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
}

bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    if (!colors.empty() && colors.size() != vertices.size()) return false;
    if (!uv.empty() && uv.size() != vertices.size()) return false;
    int n = static_cast<int>(vertices.size());
    // An empty index list passes, so a cleared mesh is valid.
    return std::all_of(triangles.begin(), triangles.end(), [n](int i) { return i >= 0 && i < n; });
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    float hw = width * 0.5f, hh = height * 0.5f;
    m->vertices = {{-hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}};
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->triangles = {0, 1, 2, 0, 2, 3};
    return m;
}

std::shared_ptr<Mesh> Mesh::Disc(float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    // Fewer than three rim points would enclose no area.
    segments = std::max(3, segments);
    m->vertices.push_back({0, 0, 0});
    m->uv.push_back({0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        float c = std::cos(a), s = std::sin(a);
        m->vertices.push_back({c * radius, s * radius, 0});
        m->uv.push_back({0.5f + 0.5f * c, 0.5f + 0.5f * s});
        // Rim vertices start at 1 because 0 is the centre. With 3 segments the last step has cur 3
        // and next 1, which closes the fan.
        int cur = 1 + i, next = 1 + (i + 1) % segments;
        m->triangles.insert(m->triangles.end(), {0, next, cur});
    }
    return m;
}

}  // namespace engine::render

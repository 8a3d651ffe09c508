// Baking a polyline into ribbon triangles.
#include "engine/render/line_mesh.h"

#include <vector>

#include "engine/core/game_object.h"

namespace engine::render {

std::shared_ptr<Mesh> BakeLineMesh(const LineRenderer& line) {
    auto mesh = std::make_shared<Mesh>();
    const auto& local = line.Points();
    const size_t n = local.size();
    if (n < 2) return mesh;
    const Transform& t = line.GetTransform();
    std::vector<Vector3> p(n);
    for (size_t i = 0; i < n; ++i) p[i] = line.UseWorldSpace() ? local[i] : t.TransformPoint(local[i]);

    const bool loop = line.Loop();
    const float half = line.Width() * 0.5f;
    Vector2 lastTangent = Vector2::Right();
    for (size_t i = 0; i < n; ++i) {
        // The tangent at a point follows both of its segments, so joints neither gap nor overlap much.
        Vector3 before = (i > 0) ? p[i - 1] : (loop ? p[n - 1] : p[i]);
        Vector3 after = (i + 1 < n) ? p[i + 1] : (loop ? p[0] : p[i]);
        Vector2 tangent = (after - before).XY().Normalized();
        if (tangent == Vector2{}) tangent = lastTangent;  // coinciding points keep the previous direction
        lastTangent = tangent;
        Vector3 offset = Vector3(-tangent.y, tangent.x, 0) * half;
        mesh->vertices.push_back(p[i] + offset);
        mesh->vertices.push_back(p[i] - offset);
        mesh->colors.push_back(line.GetColor());
        mesh->colors.push_back(line.GetColor());
    }
    const size_t segments = loop ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        const int a = static_cast<int>(2 * s), b = static_cast<int>(2 * ((s + 1) % n));
        mesh->triangles.insert(mesh->triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
    return mesh;
}

}  // namespace engine::render

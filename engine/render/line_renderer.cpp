// A line as one screen-space quad per segment, with square caps so joints have no gaps.
#include "engine/render/line_renderer.h"

#include "engine/core/game_object.h"

namespace engine::render {

// Projects every point to the screen, then builds a separate quad for each segment and submits
// them all as one untextured batch. Points are transformed first only when they are in local
// space.
void LineRenderer::Emit(const Camera::Projection& view, DrawList& out) const {
    size_t n = _points.size();
    if (n < 2 || !(_width > 0)) return;
    const Transform& t = GetTransform();
    Color c = Tint(_color);
    std::vector<Vector3> s(n);
    for (size_t i = 0; i < n; ++i) {
        s[i] = view.WorldToScreen(_worldSpace ? _points[i] : t.TransformPoint(_points[i]));
        // One point outside the depth range drops the whole line, not just its segments.
        if (s[i].z < view.nearClip || s[i].z > view.farClip) return;
    }
    size_t segments = _loop ? n : n - 1;
    std::vector<DrawVertex> v;
    std::vector<int> idx;
    for (size_t i = 0; i < segments; ++i) {
        // The modulo matters only for a loop, whose last segment runs back to point 0.
        Vector3 a = s[i], b = s[(i + 1) % n];
        Vector2 d = b.XY() - a.XY();
        float len = d.Magnitude();
        if (len < 1e-4f) continue;
        Vector2 u = d / len, nrm{-u.y, u.x};
        // Each end has its own half width in pixels, so a line running into the distance narrows
        // in perspective.
        float ha = _width * 0.5f * view.PixelsPerUnit(a.z), hb = _width * 0.5f * view.PixelsPerUnit(b.z);
        // Each end is pushed outward by its half width, so neighbouring quads overlap at the
        // joint.
        Vector2 pa = a.XY() - u * ha, pb = b.XY() + u * hb;
        int base = static_cast<int>(v.size());
        v.push_back({pa + nrm * ha, c, {}});
        v.push_back({pb + nrm * hb, c, {}});
        v.push_back({pb - nrm * hb, c, {}});
        v.push_back({pa - nrm * ha, c, {}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!OverlapsView(view, v.data(), v.size())) return;
    out.AddTriangles(nullptr, v.data(), v.size(), idx.data(), idx.size());
}

}  // namespace engine::render

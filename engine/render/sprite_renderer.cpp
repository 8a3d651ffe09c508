// A sprite as one projected quad, or up to four when a scrolled image wraps around its rectangle.
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine::render {

namespace {

// A stretch of the quad along one axis: local fractions [l0, l1] sample image fractions t0 .. t1.
struct Span {
    float l0, l1, t0, t1;
};

// The spans one axis splits into: the drawing APIs have no repeat addressing, so a wrapped image is
// drawn as the piece up to the rectangle's far edge and the piece from its near edge.
int Spans(float offset, bool flip, Span out[2]) {
    const float f = offset - std::floor(offset);
    int n = 1;
    out[0] = {0, 1, 0, 1};
    // A share too small to leave two pieces of any width is no shift at all.
    if (f > 0 && 1 - f > 0 && 1 - f < 1) {
        out[0] = {0, 1 - f, f, 1};
        out[1] = {1 - f, 1, 0, f};
        n = 2;
    }
    if (flip)
        for (int i = 0; i < n; ++i) out[i] = {1 - out[i].l1, 1 - out[i].l0, out[i].t1, out[i].t0};
    return n;
}

}  // namespace

void SpriteRenderer::Emit(const Camera::Projection& view, DrawList& out) const {
    if (!_sprite || !_sprite->texture || _sprite->pixelsPerUnit <= 0) return;
    const Sprite& s = *_sprite;
    Vector2 size = s.Size();
    const float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
    const float tw = static_cast<float>(s.texture->Width()), th = static_cast<float>(s.texture->Height());
    const Transform& t = GetTransform();
    const Color c = Tint(_color);
    Span xs[2], ys[2];
    const int nx = Spans(_uvOffset.x, _flipX, xs), ny = Spans(_uvOffset.y, _flipY, ys);
    // The pieces' corners include the sprite's: one crossing the near or far plane drops the sprite whole.
    DrawVertex v[16];
    int count = 0;
    for (int i = 0; i < ny; ++i) {
        // Image fractions count from the rectangle's bottom; texture rows from its top.
        const float yBottom = y0 + ys[i].l0 * size.y, yTop = y0 + ys[i].l1 * size.y;
        const float vBottom = (s.rect.y + (1 - ys[i].t0) * s.rect.height) / th;
        const float vTop = (s.rect.y + (1 - ys[i].t1) * s.rect.height) / th;
        for (int j = 0; j < nx; ++j) {
            const float xLeft = x0 + xs[j].l0 * size.x, xRight = x0 + xs[j].l1 * size.x;
            const float u0 = (s.rect.x + xs[j].t0 * s.rect.width) / tw;
            const float u1 = (s.rect.x + xs[j].t1 * s.rect.width) / tw;
            const Vector3 local[4] = {
                {xLeft, yBottom, 0}, {xLeft, yTop, 0}, {xRight, yTop, 0}, {xRight, yBottom, 0}};
            const Vector2 uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
            for (int k = 0; k < 4; ++k) {
                Vector3 p = view.WorldToScreen(t.TransformPoint(local[k]));
                if (p.z < view.nearClip || p.z > view.farClip) return;
                v[count++] = {{p.x, p.y}, c, uv[k]};
            }
        }
    }
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int q = 0; q < count; q += 4)
        if (OverlapsView(view, v + q, 4)) out.AddTriangles(s.texture, v + q, 4, kQuad, 6);
}

}  // namespace engine::render

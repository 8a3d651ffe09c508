// A sprite as one projected quad.
#include "engine/render/sprite_renderer.h"

#include <utility>

#include "engine/core/game_object.h"

namespace engine::render {

void SpriteRenderer::Emit(const Camera::Projection& view, DrawList& out) const {
    if (!_sprite || !_sprite->texture || _sprite->pixelsPerUnit <= 0) return;
    const Sprite& s = *_sprite;
    Vector2 size = s.Size();
    float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    float tw = static_cast<float>(s.texture->Width()), th = static_cast<float>(s.texture->Height());
    float u0 = s.rect.x / tw, u1 = (s.rect.x + s.rect.width) / tw;
    float vTop = s.rect.y / th, vBottom = (s.rect.y + s.rect.height) / th;
    if (_flipX) std::swap(u0, u1);
    if (_flipY) std::swap(vTop, vBottom);
    const Transform& t = GetTransform();
    Color c = Tint(_color);
    Vector3 local[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    Vector2 uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vector3 p = view.WorldToScreen(t.TransformPoint(local[i]));
        if (p.z < view.nearClip || p.z > view.farClip) return;
        v[i] = {{p.x, p.y}, c, uv[i]};
    }
    if (!OverlapsView(view, v, 4)) return;
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    out.AddTriangles(s.texture, v, 4, kQuad, 6);
}

}  // namespace engine::render

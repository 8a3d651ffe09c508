// World text as a text command at the projected anchor.
#include "engine/render/text_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine::render {

void TextRenderer::Emit(const Camera::Projection& view, DrawList& out) const {
    if (_text.empty() || !(_fontSize > 0)) return;
    const Transform& t = GetTransform();
    Vector3 p = view.WorldToScreen(t.Position());
    if (p.z < view.nearClip || p.z > view.farClip) return;
    float px = _fontSize * std::fabs(t.LossyScale().y) * view.PixelsPerUnit(p.z);
    if (!(px >= 1)) return;
    // Rough extent: no line is wider than a line height per character.
    float reach = px * static_cast<float>(_text.size());
    const Rect& r = view.pixelRect;
    if (p.x + reach < r.XMin() || p.x - reach > r.XMax() || p.y + reach < r.YMin() || p.y - reach > r.YMax())
        return;
    out.AddText(_text, {p.x, p.y}, px, Tint(_color), _alignment, _bold);
}

}  // namespace engine::render

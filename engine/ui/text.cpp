// Text placement in its rectangle.
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_node.h"

namespace engine::ui {

void Text::Emit(const GraphicContext& ctx, render::DrawList& out) const {
    if (_text.empty()) return;
    Rect r = Node().LocalRect();
    float x = r.Center().x;
    if (_alignment == render::TextAlignment::Left) x = r.XMin();
    if (_alignment == render::TextAlignment::Right) x = r.XMax();
    const Transform& t = GetTransform();
    Vector3 p = t.TransformPoint({x, r.Center().y, 0});
    float size = _fontSize * std::fabs(t.LossyScale().y);
    out.AddText(_text, {p.x, p.y}, size, DrawColor(ctx), _alignment, _bold);
}

}  // namespace engine::ui

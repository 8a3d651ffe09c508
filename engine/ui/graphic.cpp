// Graphic colour and default rectangle hit test.
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_node.h"

namespace engine::ui {

void Graphic::Awake() {
    if (!GetComponent<RectNode>()) GetGameObject().AddComponent<RectNode>();
}

RectNode& Graphic::Node() const {
    auto* node = GetComponent<RectNode>();
    // Awake adds one; only an element never awoken (inactive since creation) can lack it.
    if (!node) node = GetGameObject().AddComponent<RectNode>();
    return *node;
}

Color Graphic::DrawColor(const GraphicContext& ctx) const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * ctx.alpha};
}

bool Graphic::HitTest(Vector2 p) const {
    return Node().ContainsScreenPoint(p);
}

}  // namespace engine::ui

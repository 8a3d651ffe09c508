// Base of interface elements that draw: colour, pointer catching, and the drawing itself.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine::ui {

class RectNode;

// Inherited drawing state handed down the tree.
struct GraphicContext {
    float alpha = 1;  // product of the canvas groups above
};

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    // Whether this element catches pointers (and so blocks what lies below it).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }
    // A multiplier kept apart from the colour, set by a button's press and disabled looks.
    Color TransitionTint() const { return _tint; }
    void SetTransitionTint(Color c) { _tint = c; }

    RectNode& Node() const;
    // The colour drawn: colour × tint, alpha also × the groups' alpha.
    Color DrawColor(const GraphicContext& ctx) const;

    void Awake() override;
    // Appends this element's drawing in screen pixels.
    virtual void Emit(const GraphicContext& ctx, render::DrawList& out) const = 0;
    // Whether a pointer at the screen point hits this element (its rectangle by default).
    virtual bool HitTest(Vector2 screenPoint) const;

protected:
    Graphic() = default;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
};

}  // namespace engine::ui

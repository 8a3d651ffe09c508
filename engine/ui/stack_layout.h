// Places the active child elements of an element one after another in a row or a column.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/layout_controller.h"

namespace engine::ui {

// Rows run left to right and columns top to bottom, each child keeping its own size along the stack;
// Spacing lies between them and Padding inside the element's edges. The run of children sits in the
// element by ChildAlignment ((0, 1) top left, (0.5, 0.5) centred). Across the stack a child keeps its
// size, or is stretched between the paddings with StretchAcross. FitContent makes the element's own
// size along the stack that of its children (with spacing and padding), keeping its anchors.
// Inactive children take no room. The stack sets its children's anchors and positions at every layout,
// so moving a child by other means does not last.
class StackLayout : public Component, public ILayoutController {
public:
    enum class Direction { Horizontal, Vertical };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction d) { _direction = d; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    const Padding& GetPadding() const { return _padding; }
    void SetPadding(Padding p) { _padding = p; }
    Vector2 ChildAlignment() const { return _alignment; }
    void SetChildAlignment(Vector2 a) { _alignment = a; }
    bool StretchAcross() const { return _stretchAcross; }
    void SetStretchAcross(bool on) { _stretchAcross = on; }
    bool FitContent() const { return _fitContent; }
    void SetFitContent(bool on) { _fitContent = on; }

    // The children's length along the stack with spacing and padding.
    float ContentLength() const;

    void BeforeChildren() override;

private:
    Direction _direction = Direction::Vertical;
    float _spacing = 0;
    Padding _padding;
    Vector2 _alignment{0.5f, 1};
    bool _stretchAcross = false;
    bool _fitContent = false;
};

}  // namespace engine::ui

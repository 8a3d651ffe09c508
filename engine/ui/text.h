// An interface label: one line of text in the element's rectangle.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

// Drawn through the render backend's text path: the line is centred vertically in the rectangle and
// placed by the alignment horizontally. The font size is in the element's units (reference units under
// a canvas), so it scales with the canvas and the element's transform.
class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string t) { _text = std::move(t); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float s) { _fontSize = s; }
    render::TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(render::TextAlignment a) { _alignment = a; }
    bool Bold() const { return _bold; }
    void SetBold(bool b) { _bold = b; }

    void Emit(const GraphicContext& ctx, render::DrawList& out) const override;

private:
    std::string _text;
    float _fontSize = 40;
    render::TextAlignment _alignment = render::TextAlignment::Center;
    bool _bold = false;
};

}  // namespace engine::ui

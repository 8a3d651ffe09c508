// Text standing in the world, facing the camera, sized in world units.
#pragma once

#include <string>

#include "engine/render/renderer.h"

namespace engine::render {

class TextRenderer : public Renderer {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string t) { _text = std::move(t); }
    // Line height in world units (scaled by the object's y scale).
    float FontSize() const { return _fontSize; }
    void SetFontSize(float s) { _fontSize = s; }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment a) { _alignment = a; }
    bool Bold() const { return _bold; }
    void SetBold(bool b) { _bold = b; }

    void Emit(const Camera::Projection& view, DrawList& out) const override;

private:
    std::string _text;
    float _fontSize = 0.5f;
    Color _color = Color::White();
    TextAlignment _alignment = TextAlignment::Center;
    bool _bold = false;
};

}  // namespace engine::render

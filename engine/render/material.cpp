// Material parameters and the colour a renderer draws with.
#include "engine/render/material.h"

namespace engine::render {

// Looks up named parameters without ever inserting missing ones, and combines the material's
// colour with a renderer's own. Tint multiplies the two, then optionally mixes in an overlay read
// through the same lookups.
float Material::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& name) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? Color::Clear() : it->second;
}

void Material::SetOverlayParameters(std::string colorName, std::string amountName) {
    _overlayColor = std::move(colorName);
    _overlayAmount = std::move(amountName);
}

Color Material::Tint(Color base) const {
    Color c{base.r * _color.r, base.g * _color.g, base.b * _color.b, base.a * _color.a};
    if (_overlayColor.empty() || !HasColor(_overlayColor)) return c;
    float k = Mathf::Clamp01(GetFloat(_overlayAmount));
    Color o = GetColor(_overlayColor);
    // With red at 0.2, an overlay red of 1 and k at 0.5, the result is 0.6.
    return {c.r + (o.r - c.r) * k, c.g + (o.g - c.g) * k, c.b + (o.b - c.b) * k, c.a};
}

}  // namespace engine::render

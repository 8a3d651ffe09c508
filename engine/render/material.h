// Colour, texture and named parameters shared by renderers; views animate the parameters.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine::render {

class Material {
public:
    Material() = default;
    explicit Material(Color color) : _color(color) {}
    static std::shared_ptr<Material> Create(Color color = Color::White()) {
        return std::make_shared<Material>(color);
    }

    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    const std::shared_ptr<Texture>& MainTexture() const { return _mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> t) { _mainTexture = std::move(t); }

    // Named parameters; an unknown name reads as 0 (or clear).
    void SetFloat(const std::string& name, float v) { _floats[name] = v; }
    float GetFloat(const std::string& name) const;
    void SetColor(const std::string& name, Color c) { _colors[name] = c; }
    Color GetColor(const std::string& name) const;
    bool HasFloat(const std::string& name) const { return _floats.count(name) != 0; }
    bool HasColor(const std::string& name) const { return _colors.count(name) != 0; }

    // An overlay: the drawn colour moves toward the colour parameter by the float parameter (0..1),
    // keeping its alpha. Off until the two parameter names are given.
    void SetOverlayParameters(std::string colorName, std::string amountName);
    // The colour to draw with, from a renderer's own colour.
    Color Tint(Color base) const;

private:
    Color _color = Color::White();
    std::shared_ptr<Texture> _mainTexture;
    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
    std::string _overlayColor, _overlayAmount;
};

}  // namespace engine::render

// Draws a sprite at its object's transform, tinted, optionally mirrored, its image optionally scrolled.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine::render {

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { _sprite = std::move(s); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool v) { _flipX = v; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool v) { _flipY = v; }
    // Shifts the image inside the sprite's rectangle, wrapping around: in sprite sizes along the sprite's
    // own axes (y up), so (0.25, 0) shows the image a quarter of its width further right in the texture.
    Vector2 UvOffset() const { return _uvOffset; }
    void SetUvOffset(Vector2 offset) { _uvOffset = offset; }

    void Emit(const Camera::Projection& view, DrawList& out) const override;

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false, _flipY = false;
    Vector2 _uvOffset;
};

}  // namespace engine::render

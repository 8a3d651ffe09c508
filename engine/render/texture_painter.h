// Anti-aliased shapes drawn into textures: the game's art is made of these.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine::render {

// Coordinates are texture pixels with y down (row 0 at the top); shapes blend over what is there.
class TexturePainter {
public:
    static void FillRoundedRect(Texture& t, Rect r, float radius, Color c);
    static void FillCircle(Texture& t, Vector2 center, float radius, Color c);
    static void Ring(Texture& t, Vector2 center, float radius, float thickness, Color c);
    // A star of `points` tips (3 or more); the first tip points up, turned by rotationDegrees clockwise.
    static void Star(Texture& t, Vector2 center, float outerRadius, float innerRadius, int points, Color c,
                     float rotationDegrees = 0);
    // A row of `count` triangular spikes standing on the bottom edge of r, tips at its top edge.
    static void Spikes(Texture& t, Rect r, int count, Color c);
    // A shaft from `from` with an arrow head ending at `to`.
    static void Arrow(Texture& t, Vector2 from, Vector2 to, float shaftWidth, float headLength,
                      float headWidth, Color c);
    // Any simple polygon (either winding).
    static void FillPolygon(Texture& t, const std::vector<Vector2>& points, Color c);

    // A transparent w × h texture painted by `paint`, as a whole-texture sprite.
    static std::shared_ptr<Sprite> MakeSprite(int width, int height,
                                              const std::function<void(Texture&)>& paint,
                                              float pixelsPerUnit = 100.0f);
    // The same, painted the first time its pixels are read (Texture::PaintOnFirstUse): `paint` is kept, so
    // it must own what it captures.
    static std::shared_ptr<Sprite> MakeSpritePaintedOnUse(int width, int height,
                                                          std::function<void(Texture&)> paint,
                                                          float pixelsPerUnit = 100.0f);
};

}  // namespace engine::render

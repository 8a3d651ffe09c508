// One frame's drawing, in screen pixels, as the renderers and passes produced it; backends replay it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine::render {

enum class TextAlignment { Left, Center, Right };

struct DrawVertex {
    Vector2 position;  // screen pixels, origin at the bottom-left corner
    Color color;
    Vector2 uv;  // (0, 0) the top-left of the texture
};

struct DrawCommand {
    enum class Kind {
        Clip,       // later commands draw only inside `rect` (an empty rect: the whole screen)
        Clear,      // fill `rect` with `color`
        Triangles,  // `vertices` / `indices`, textured when `texture` is set
        Text,       // `text` of `pixelSize` line height in `color`, aligned on `position` (vertical centre),
                    // turned by `rotation` degrees counter-clockwise about that point
    };
    Kind kind = Kind::Triangles;
    Rect rect;
    Color color;
    std::shared_ptr<Texture> texture;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::string text;
    float pixelSize = 0;
    Vector2 position;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    float rotation = 0;
};

struct DrawList {
    Vector2Int screenSize;
    std::vector<DrawCommand> commands;

    void Clip(Rect r);
    void Clear(Rect r, Color c);
    // Adds triangles, merged into the previous command when it uses the same texture.
    void AddTriangles(const std::shared_ptr<Texture>& texture, const DrawVertex* v, size_t vertexCount,
                      const int* indices, size_t indexCount);
    void AddText(std::string text, Vector2 position, float pixelSize, Color c, TextAlignment a, bool bold,
                 float rotationDegrees = 0);
    size_t TriangleCount() const;
    size_t Count(DrawCommand::Kind kind) const;
};

}  // namespace engine::render

// A rectangle of a texture with a pivot and a scale from pixels to world units.
#pragma once

#include <memory>

#include "engine/render/texture.h"

namespace engine::render {

struct Sprite {
    // The edges a sliced interface image keeps at their size while the middle stretches, in texture
    // pixels from each side of the rectangle.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Border&) const = default;
    };

    std::shared_ptr<Texture> texture;
    Rect rect;                  // texture pixels, y measured from the top row
    Vector2 pivot{0.5f, 0.5f};  // normalised, (0, 0) the bottom-left corner
    float pixelsPerUnit = 100.0f;
    Border border;

    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f,
                                          Vector2 pivot = {0.5f, 0.5f});
    // Size in world units.
    Vector2 Size() const {
        return pixelsPerUnit > 0 ? Vector2{rect.width, rect.height} / pixelsPerUnit : Vector2{};
    }
};

inline std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                              Vector2 pivot) {
    auto s = std::make_shared<Sprite>();
    if (texture)
        s->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    s->texture = std::move(texture);
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

}  // namespace engine::render

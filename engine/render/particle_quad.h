// The square a particle is drawn as, shared by the world and interface particle renderers.
#pragma once

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine::render {

struct ParticleQuad {
    Vector2 corners[4];  // around the particle's centre: bottom-left, top-left, top-right, bottom-right
    Vector2 uvs[4];
};

// A square of the given size showing the sprite's rectangle of its texture (the whole texture without one).
inline ParticleQuad MakeParticleQuad(float size, const Sprite* sprite) {
    Vector2 uv0{0, 0}, uv1{1, 1};
    if (sprite && sprite->texture) {
        const float tw = static_cast<float>(sprite->texture->Width()),
                    th = static_cast<float>(sprite->texture->Height());
        uv0 = {sprite->rect.x / tw, sprite->rect.y / th};
        uv1 = {(sprite->rect.x + sprite->rect.width) / tw, (sprite->rect.y + sprite->rect.height) / th};
    }
    const float h = size * 0.5f;
    return {{{-h, -h}, {-h, h}, {h, h}, {h, -h}},
            {{uv0.x, uv1.y}, {uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}}};
}

}  // namespace engine::render

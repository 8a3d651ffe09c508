// What the wall look table's names draw: painted sprites for the wall meshes (one per set of open sides),
// the grass and the secret part's cover, in the palettes of the table's materials. Each is painted when it is
// first drawn, so a headless run paints none.
#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/level/walls/renderer_state.h"

namespace game::level::wall_looks {

// A wall mesh "Wall_" + the open sides (T, B, L, R) or "Wall_Closed": the block reaches the cell's edge on
// every closed side, so walls side by side read as one mass, and has a rim (rounded where two open sides
// meet) on every open side, lighter along an open top. "WallStone" is slate; "WallSecret", the walls of
// a secret part, is cracked plum stone. An unknown mesh draws as a wall standing alone, an unknown
// material as stone.
std::shared_ptr<engine::render::Sprite> Wall(const std::string& mesh, const std::string& material);
// "Grass_Top": a strip with blades along the top, rising a fifth of a cell above it; "Grass_Left" and
// "Grass_Right": tufts hanging down the upper sides of a wall standing alone. "Grass" is green,
// "GrassSecret" pale teal.
std::shared_ptr<engine::render::Sprite> Grass(const std::string& mesh, const std::string& material);
// The cover's tile: flat stone in the wall's darker tone with a fixed pattern of pits, the same in every
// cell, so a hidden part reads as one even slab without the walls' rims.
std::shared_ptr<engine::render::Texture> CoverTile();
// The give-away mark of a secret wall: a bright ring with a crack through it.
std::shared_ptr<engine::render::Sprite> SecretMark();

// Shows a wall's or a grass part's state on the renderer that draws it: on or off, the painted look of its
// mesh and material (nothing new while it has no mesh), and its tint.
void ApplyWall(const RendererState& state, engine::render::SpriteRenderer* drawn);
void ApplyGrass(const RendererState& state, engine::render::SpriteRenderer* drawn);
// The mark keeps its sprite; its state gives visibility and colour (the fade is in the alpha).
void ApplyMark(const RendererState& state, engine::render::SpriteRenderer* drawn);

}  // namespace game::level::wall_looks

// The hero's object template: body, hit collider, score, mover, input, label and view, with its feel.
#pragma once

namespace engine::assets {
class AssetCatalogue;
}

namespace game::play {

// The hero's speed (world units per second) and easing: a ten-cell slide takes a third of a second and
// eases out, so the hero leaves at once and settles visibly into its cell.
inline constexpr float kHeroSpeed = 30.0f;

// Registers the hero at "LevelObjects/Main/Player.tpl". Its masks are built by layer name when it is built,
// so the layers are named by then (GameSetup::Install does both).
void RegisterHeroTemplate(engine::assets::AssetCatalogue& catalogue);

}  // namespace game::play

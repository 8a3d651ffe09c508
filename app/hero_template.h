// The hero's object template: body, hit collider, score, mover, input, label and view, with its feel.
#pragma once

namespace engine::assets {
class AssetCatalogue;
}

namespace app {

// The hero's speed (world units per second) and easing: a ten-cell slide takes a third of a second and
// eases out, so the hero leaves at once and settles visibly into its cell.
inline constexpr float kHeroSpeed = 30.0f;

// Registers the hero at "LevelObjects/Main/Player.tpl" (replacing the stand-in) and names the layers the
// hero's masks use.
void RegisterHeroTemplate(engine::assets::AssetCatalogue& catalogue);
void RegisterLayers();

}  // namespace app

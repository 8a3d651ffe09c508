// The object templates of spikes: static, half and dynamic.
#pragma once

namespace engine::assets {
class AssetCatalogue;
}

namespace game::level {

// "LevelObjects/Traps/Spikes", ".../HalfSpikesBlock" and ".../DynamicSpikes", labelled "lvlObject".
void RegisterSpikesTemplates(engine::assets::AssetCatalogue& catalogue);

}  // namespace game::level

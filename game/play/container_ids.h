// The ids of the game scene's named injected transforms.
#pragma once

namespace game::play {

struct ContainerIDs {
    static constexpr const char* GAME_SPACE = "GAME_SPACE";
    static constexpr const char* POOLS_ROOT = "POOLS_ROOT";
    static constexpr const char* SECRET_BOOSTER_TR = "SECRET_BOOSTER_TR";
};

}  // namespace game::play

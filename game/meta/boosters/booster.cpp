// What the boosters reach of the level being played.
#include "game/meta/boosters/booster.h"

#include "game/level/level_behaviour.h"
#include "game/play/levels_loader.h"

namespace game::meta {

play::PlayerBehaviour* Booster::CurrentHero() {
    level::LevelBehaviour* level = play::LevelsLoader::CurrentController();
    return level ? level->Player() : nullptr;
}

level::GridBehaviour* Booster::CurrentGrid() {
    level::LevelBehaviour* level = play::LevelsLoader::CurrentController();
    return level ? level->Grid() : nullptr;
}

}  // namespace game::meta

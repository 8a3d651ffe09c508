// A play session of one level in the game scene, and the one-line account of its hero.
#pragma once

#include <string>

namespace game::play {

class PlaySession {
public:
    // Starts, without waiting: the saved data and the catalogue, the "Game" scene, the persistent level
    // loader, then the load of the level with this one-based number.
    static void Start(int levelNumber);
    // One line on the hero of the current level: "hero: cell (5, 7) score 3 finished: yes"; empty without
    // one.
    static std::string HeroSummary();
};

}  // namespace game::play

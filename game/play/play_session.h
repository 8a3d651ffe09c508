// The account of a run for the headless program: the hero of the current level and what the game flow
// has done.
#pragma once

#include <string>

namespace game::play {

class PlaySession {
public:
    // One line on the hero of the current level: "hero: cell (5, 7) score 3 finished: yes", then
    // "level resources:" with what the hero picked up in the level; empty without a hero.
    static std::string HeroSummary();
    // Lines on the flow, each "name: value ...":
    //   scene: Game
    //   level: 2 state: playing deaths: 1 revives: 1 restarts: 0   (in the game scene: this level's
    //                                                               deaths and revives, the scene's restarts)
    //   levels: won 1 lost 0                                       (ended in the game scene)
    //   revive answers: paid 0 ads 0 refused 0                     (the stand-in game screen's)
    //   saved: current level index 2 max level 2 levels played 2 stars 1 gold 2
    //   startup failed: <why>                                      (only then)
    static std::string FlowSummary();
};

}  // namespace game::play

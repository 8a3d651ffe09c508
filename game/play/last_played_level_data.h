// The note that a level was won for the first time, left for the main menu's screens.
#pragma once

namespace game::play {

struct LastPlayedLevelData {
    bool WasUncompleted = false;  // the level had not been won before
    int Index = 0;                // zero-based level index
    int CoinsReward = 0;          // coins collected in that level
};

}  // namespace game::play

// The game screen built in the shared look: the display along the top, the booster row along the bottom,
// and every dialog of a level above them.
#pragma once

#include "game/screens/game/game_ui.h"

namespace game::screens {

struct GameScreenLook {
    // On its own root canvas; the scene's container injects it and its widgets.
    static GameUI* Build();
    // The in-level display alone, as parts of the game screen's Def.
    static void BuildHud(engine::Transform& root, GameUI::Def& def);
};

}  // namespace game::screens

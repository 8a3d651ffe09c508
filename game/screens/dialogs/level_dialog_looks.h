// The won, lost and revive dialogs built in the shared look; hidden until shown.
#pragma once

#include "engine/core/transform.h"
#include "game/screens/dialogs/level_dialogs.h"

namespace game::screens {

struct LevelDialogLooks {
    static WinScreen* BuildWin(engine::Transform& parent);
    static LoseScreen* BuildLose(engine::Transform& parent);
    static ReviveScreen* BuildRevive(engine::Transform& parent);
};

}  // namespace game::screens

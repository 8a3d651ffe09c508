// Default initialisation of cell content.
#include "game/level/base_content_behaviour.h"

namespace game::level {

engine::tasks::Task<void> BaseContentBehaviour<void>::Init(LevelBehaviour&, GridBehaviour&, CellBehaviour&) {
    return engine::tasks::CompletedTask();
}

}  // namespace game::level

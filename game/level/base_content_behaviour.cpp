// Default initialisation of cell content.
#include "game/level/base_content_behaviour.h"

namespace game::level {

void BaseContentBehaviour<void>::Init(LevelBehaviour&, GridBehaviour&, CellBehaviour&) {}

}  // namespace game::level

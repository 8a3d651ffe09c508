// The finish cell's content; reaching it wins the level.
#pragma once

#include "game/level/base_content_behaviour.h"
#include "game/level/finish_content_data.h"

namespace game::level {

class FinishContent : public BaseContentBehaviour<FinishContentData> {};

}  // namespace game::level

// A plain panel: a view with nothing of its own.
#pragma once

#include "game/screens/views/view_base.h"

namespace game::screens {

class SimpleView : public ViewBase {};

}  // namespace game::screens

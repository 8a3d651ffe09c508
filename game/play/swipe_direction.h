// The four swipe directions.
#pragma once

namespace game::play {

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

}  // namespace game::play

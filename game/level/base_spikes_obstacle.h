// The common base of spikes: blocking, wall-like content.
#pragma once

#include "game/level/base_content_behaviour.h"
#include "game/level/i_wall.h"

namespace game::level {

template <class T>
class BaseSpikesObstacle : public BaseContentBehaviour<T>, public IWall {
public:
    bool IsBlock() const override { return true; }
    WallStyle Style() const override { return WallStyle::Default; }
};

}  // namespace game::level

// A blocking wall tile with a turret.
#pragma once

#include "game/level/base_content_behaviour.h"
#include "game/level/i_wall.h"
#include "game/level/shooter_wall_content_data.h"

namespace game::level {

class ShooterWallObstacle : public BaseContentBehaviour<ShooterWallContentData>, public IWall {
public:
    bool IsBlock() const override { return true; }
    WallStyle Style() const override { return WallStyle::Default; }
};

}  // namespace game::level

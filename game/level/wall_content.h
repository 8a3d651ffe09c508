// A wall: the ordinary blocking content of a level.
#pragma once

#include "game/level/base_content_behaviour.h"
#include "game/level/i_wall.h"
#include "game/level/wall_content_data.h"

namespace game::level {

class WallContent : public BaseContentBehaviour<WallContentData>, public IWall {
public:
    bool IsBlock() const override { return _isBlock; }
    WallStyle Style() const override { return data ? data->Style : WallStyle::Default; }

protected:
    bool _isBlock = true;
};

}  // namespace game::level

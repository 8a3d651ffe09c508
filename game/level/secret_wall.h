// A secret wall: breakable, passed by the slide search, the entrance of a level's secret part.
#pragma once

#include "game/level/base_content_behaviour.h"
#include "game/level/empty_content_data.h"
#include "game/level/i_secret_wall.h"

namespace game::level {

class SecretWall : public BaseContentBehaviour<EmptyContentData>, public ISecretWall {
public:
    WallStyle Style() const override { return WallStyle::Secret; }
    bool IsMarkShown() const override { return false; }
    bool IsDestroyed() const override { return false; }
};

}  // namespace game::level

// Creates a stationary shooter wall.
#pragma once

#include "game/level/base_content_factory.h"
#include "game/level/shooter_wall_content_data.h"
#include "game/level/shooting/shooter_wall_obstacle.h"

namespace game::level {

// Supplies the path parts and the record for shooter walls, which stand under "Traps". Copying
// goes through CopyAs with this class named, so the helper knows the factory type to make.
class ShooterWallContentFactory final
    : public BaseContentFactory<ShooterWallObstacle, ShooterWallContentData> {
public:
    ShooterWallContentFactory() : ShooterWallContentFactory(DefaultData()) {}
    explicit ShooterWallContentFactory(std::shared_ptr<ShooterWallContentData> data)
        : BaseContentFactory(std::move(data)) {}
    std::string PathCategory() const override { return "Traps"; }
    std::string PathObjectName() const override { return "StationaryShooter"; }
    // The wall looks for its target cell along its own up axis, so the turn decides which way it
    // fires.
    bool IsRotate() const override { return true; }
    std::shared_ptr<BaseContentFactory<>> Copy() const override {
        return CopyAs<ShooterWallContentFactory>();
    }
};

}  // namespace game::level

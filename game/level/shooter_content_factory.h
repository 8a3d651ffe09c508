// Creates a shooter enemy.
#pragma once

#include "game/level/base_content_factory.h"
#include "game/level/base_enemy_data.h"
#include "game/level/enemies/enemies.h"

namespace game::level {

// Supplies the path parts and the record for shooter enemies. The default constructor delegates to
// the other one with DefaultData(), so both set up the base in the same way.
class ShooterContentFactory final : public BaseContentFactory<ShooterEnemy, ShooterEnemyData> {
public:
    ShooterContentFactory() : ShooterContentFactory(DefaultData()) {}
    explicit ShooterContentFactory(std::shared_ptr<ShooterEnemyData> data)
        : BaseContentFactory(std::move(data)) {}
    std::string PathCategory() const override { return "Enemies"; }
    std::string PathObjectName() const override { return "ShooterEnemy"; }
    // The concrete class is named so that the base helper knows which factory type to make.
    std::shared_ptr<BaseContentFactory<>> Copy() const override { return CopyAs<ShooterContentFactory>(); }
};

}  // namespace game::level

// Creates a default enemy.
#pragma once

#include "game/level/base_content_factory.h"
#include "game/level/base_enemy_data.h"
#include "game/level/enemies/enemies.h"

namespace game::level {

// Gives the base factory what it needs for default enemies: the two path parts, the rotation flag
// and a way to copy itself. Without data from the caller it starts from DefaultData.
class DefaultEnemyContentFactory final : public BaseContentFactory<DefaultEnemy, DefaultEnemyData> {
public:
    DefaultEnemyContentFactory() : DefaultEnemyContentFactory(DefaultData()) {}
    explicit DefaultEnemyContentFactory(std::shared_ptr<DefaultEnemyData> data)
        : BaseContentFactory(std::move(data)) {}
    std::string PathCategory() const override { return "Enemies"; }
    std::string PathObjectName() const override { return "DefaultEnemy"; }
    bool IsRotate() const override { return true; }
    std::shared_ptr<BaseContentFactory<>> Copy() const override {
        // Names this concrete class, as callers may hold only a BaseContentFactory pointer.
        return CopyAs<DefaultEnemyContentFactory>();
    }
};

}  // namespace game::level

// Creates a patrol enemy whose template follows its record's direction.
#pragma once

#include "game/level/base_content_factory.h"
#include "game/level/base_enemy_data.h"
#include "game/level/enemies/enemies.h"

namespace game::level {

// Picks the template of a patrol enemy from the movement direction in its record and leaves the
// rest of the creation to the base factory.
class PatrolContentFactory final : public BaseContentFactory<PatrolEnemy, PatrolEnemyData> {
public:
    PatrolContentFactory() : PatrolContentFactory(DefaultData()) {}
    explicit PatrolContentFactory(std::shared_ptr<PatrolEnemyData> data)
        : BaseContentFactory(std::move(data)) {}
    std::string PathCategory() const override { return "Enemies"; }
    std::string PathObjectName() const override {
        // The record is read on every call, so a direction changed later also changes the name
        // returned.
        std::shared_ptr<PatrolEnemyData> d = TypedData();
        // A missing record counts as Any, and whatever is neither vertical nor horizontal ends up
        // as the bee.
        MovementDirection dir = d ? d->_direction : MovementDirection::Any;
        if (dir == MovementDirection::Vertical) return "PatrolEnemySpider";
        if (dir == MovementDirection::Horizontal) return "PatrolEnemyMonster";
        return "PatrolEnemyBee";
    }
    std::shared_ptr<BaseContentFactory<>> Copy() const override { return CopyAs<PatrolContentFactory>(); }
};

}  // namespace game::level

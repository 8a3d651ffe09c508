// Creates a chasing enemy.
#pragma once

#include "game/level/base_content_factory.h"
#include "game/level/base_enemy_data.h"
#include "game/level/enemies/enemies.h"

namespace game::level {

// Supplies the chasing enemy's address parts and starting record, while the base template handles
// the record, the created object and validity.
class ChasingEnemyContentFactory final : public BaseContentFactory<ChasingEnemy, ChasingEnemyData> {
public:
    // Starts from a fresh default record, because the base constructor throws on a null one.
    ChasingEnemyContentFactory() : ChasingEnemyContentFactory(DefaultData()) {}
    explicit ChasingEnemyContentFactory(std::shared_ptr<ChasingEnemyData> data)
        : BaseContentFactory(std::move(data)) {}
    std::string PathCategory() const override { return "Enemies"; }
    // With the default root, the address begins LevelObjects/Enemies/ChasingEnemyBee.
    std::string PathObjectName() const override { return "ChasingEnemyBee"; }
    std::shared_ptr<BaseContentFactory<>> Copy() const override {
        return CopyAs<ChasingEnemyContentFactory>();
    }
};

}  // namespace game::level

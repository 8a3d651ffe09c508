// The four enemy kinds over their common base; enemies never block.
#pragma once

#include "game/level/base_content_behaviour.h"
#include "game/level/base_enemy_data.h"

namespace game::level {

template <class T>
class BaseEnemy : public BaseContentBehaviour<T> {};

class DefaultEnemy : public BaseEnemy<DefaultEnemyData> {};
class PatrolEnemy : public BaseEnemy<PatrolEnemyData> {};
class ChasingEnemy : public BaseEnemy<ChasingEnemyData> {};
class ShooterEnemy : public BaseEnemy<ShooterEnemyData> {};

}  // namespace game::level

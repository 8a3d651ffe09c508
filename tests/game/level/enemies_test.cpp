// Enemies in a built level: eating and being hurt by the hero's score rules, death at zero, the death
// effect, freezing, the patrol shuttle, the chase radius and the shooter's line of fire in exact steps.
#include "game/level/enemies/enemies.h"

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/anim/effect_pool.h"
#include "engine/core/engine.h"
#include "game/level/shooting/base_bullet.h"

namespace {

using game::level::ChasingEnemy;
using game::level::DefaultEnemy;
using game::level::PatrolEnemy;
using game::level::ShooterEnemy;

class EnemiesTest : public leveltest::ContentTest {};

constexpr const char* kEnemyRow = R"(map
#######
#P.E.F#
#######
end
at 3 1 _data.Damage=5
)";

TEST_F(EnemiesTest, TheHeroEatsAWeakerOrEqualEnemyAndIsHurtOrKilledByAStrongerOne) {
    struct Case {
        int score;
        int expectedScore;
        bool heroDies, enemyEaten;
    };
    const Case cases[] = {
        {5, 10, false, true},  // equal: eaten, not deadly
        {9, 14, false, true},
        {4, 0, true, false},  // stronger: the score drops to 0 and the hero dies
        {1, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        BuildMap(kEnemyRow);
        auto* enemy = ObjectAt<DefaultEnemy>(3, 1);
        ASSERT_NE(enemy, nullptr);
        EXPECT_FALSE(enemy->IsBlock());
        SetScore(c.score);
        SlideTo(4, 1);
        EXPECT_EQ(Score(), c.expectedScore);
        EXPECT_EQ(Dead(), c.heroDies);
        EXPECT_EQ(!enemy->IsAlive(), c.enemyEaten);
        if (c.heroDies) {
            EXPECT_EQ(killer, "default_enemy");
        }
        engine::Object::Destroy(level->GetGameObject());
        Frames(1);
    }
}

TEST_F(EnemiesTest, AnEatenEnemyHidesItsLabelAtOnceAndItsBodyAfterTheHitEffect) {
    BuildMap(kEnemyRow);
    auto* enemy = ObjectAt<DefaultEnemy>(3, 1);
    auto* view = enemy->View();
    Frames(15, 0.02f);  // the label's number is in
    EXPECT_EQ(view->Score().Text()->Text(), "5");
    EXPECT_TRUE(view->Score().IsShown());
    SetScore(6);
    enemy->Kill();
    EXPECT_FALSE(view->Score().IsShown());
    EXPECT_FALSE(enemy->GetComponent<engine::physics::Collider>()->Enabled());
    // The fade reports 0 on its first frame, then sums the frames' 0.02 s in float (eleven more to pass 0.2),
    // and hides the body on the frame after it reached 1.
    int frames = 0;
    for (; view->IsBodyShown() && frames < 50; ++frames) Frames(1, 0.02f);
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(view->ColorFactor(), 1.0f);
    EXPECT_NEAR(enemy->GetTransform().LocalScale().x, 1.4f, 1e-5);
    // The pooled hit effect was spawned at 0.1 s and is back in the pool 0.2 s later.
    Frames(5, 0.02f);
    EXPECT_EQ(engine::anim::EffectPool::Current().FreeCount("LevelObjects/Enemies/HitEffect.tpl"), 1u);
}

constexpr const char* kPatrolRow = R"(map
########
#P.....#
#.W....#
#F.....#
########
end
)";

TEST_F(EnemiesTest, APatrolEnemyShuttlesAlongItsRowAndAFreezeStopsItAndItsHarm) {
    BuildMap(kPatrolRow);
    auto* enemy = ObjectAt<PatrolEnemy>(2, 2);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->Name(), "patrol_enemy");
    // 4 units at 5 per second, then the 0.5 s pause, then back towards the left end.
    Frames(41, 0.02f);
    EXPECT_NEAR(enemy->GetTransform().Position().x, 6.5f, 1e-4);
    EXPECT_EQ(enemy->CurrentCell(), Cell(*level, 6, 2));
    Frames(25 + 20, 0.02f);
    EXPECT_LT(enemy->GetTransform().Position().x, 6.5f);
    enemy->SetFreezeState(true);
    EXPECT_FALSE(enemy->CanDamaging({1, 0}));
    Frames(1, 0.02f);  // the last move already asked of the body lands
    const float x = enemy->GetTransform().Position().x;
    Frames(50, 0.02f);
    EXPECT_EQ(enemy->GetTransform().Position().x, x);
    enemy->SetFreezeState(false);
    Frames(10, 0.02f);
    EXPECT_LT(enemy->GetTransform().Position().x, x);
}

TEST_F(EnemiesTest, APatrolEnemyBoxedInStaysAndKeepsChecking) {
    BuildMap(R"(map
#####
#P#F#
##W##
#####
end
)");
    auto* enemy = ObjectAt<PatrolEnemy>(2, 1);
    const engine::Vector3 at = enemy->GetTransform().Position();
    Frames(200, 0.02f);
    EXPECT_EQ(enemy->GetTransform().Position(), at);
    EXPECT_EQ(enemy->CurrentCell(), Cell(*level, 2, 1));
}

TEST_F(EnemiesTest, AChasingEnemyIgnoresAHeroOutsideItsRadiusAndFollowsOneInside) {
    BuildMap(R"(map
#######
#P....#
#.....#
#...C.#
#F....#
#######
end
)");
    auto* enemy = ObjectAt<ChasingEnemy>(4, 2);
    auto* body = hero->GetComponent<engine::physics::Rigidbody>();
    body->SetPosition({4.5f - 1.3f, 2.5f, 0});
    Frames(10, 0.02f);
    EXPECT_FALSE(enemy->IsChasing());
    body->SetPosition({4.5f - 1.1f, 2.5f, 0});
    Frames(4, 0.02f);
    EXPECT_TRUE(enemy->IsChasing());
    EXPECT_TRUE(Log().Contains("Player detected!"));
    Frames(30, 0.02f);
    EXPECT_TRUE(Log().Contains("Moving to player!"));
    EXPECT_LT(enemy->GetTransform().Position().x, 4.5f);
}

// The shooter enemy at (4, 2) covers its row and column.
constexpr const char* kShooterMap = R"(map
#######
#.....#
#.....#
#...X.#
#P....#
#F....#
#######
end
at 4 3 _data.Damage=3 _data.FireInterval=1
)";

TEST_F(EnemiesTest, AShooterEnemyFiresWhenTheHeroEntersItsLineThenEveryIntervalOfLineTime) {
    BuildMap(kShooterMap);
    auto* enemy = ObjectAt<ShooterEnemy>(4, 3);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->TargetCells().size(), 1u + 3u + 2u + 2u);
    SetScore(100);
    Frames(50, 0.02f);
    EXPECT_TRUE(engine::FindObjectsOfType<game::level::BulletBehaviour>().empty()) << "nobody in its line";
    // Into the column below it (out of the way of the bullets' end is not needed: they pass through).
    hero->GetComponent<engine::physics::Rigidbody>()->SetPosition(CellCentre(4, 2));
    SetHeroCell(Cell(*level, 4, 2));
    std::vector<int> shots;
    size_t seen = 0;
    for (int step = 1; step <= 160; ++step) {
        Frames(1, 0.02f);
        // Each new bullet appears in the step that fires it.
        auto bullets = engine::FindObjectsOfType<game::level::BulletBehaviour>();
        if (bullets.size() > seen) shots.push_back(step);
        seen = bullets.size();
    }
    // At once, then whenever more than 1 s of line time has been counted: 50 steps of 0.02 sum to just
    // under 1 in float, so the 52nd step after a shot fires.
    EXPECT_EQ(shots, (std::vector<int>{1, 52, 103, 154}));
    EXPECT_EQ(Score(), 100 - 3 * 4);
}

TEST_F(EnemiesTest, AShooterEnemyWithoutAnIntervalDoesNotFireEveryStep) {
    BuildMap(std::string(kShooterMap) + "at 4 3 _data.FireInterval=0\n");
    auto* enemy = ObjectAt<ShooterEnemy>(4, 3);
    EXPECT_EQ(enemy->FireInterval(), ShooterEnemy::kDefaultFireInterval);
    hero->GetComponent<engine::physics::Rigidbody>()->SetPosition(CellCentre(4, 2));
    SetHeroCell(Cell(*level, 4, 2));
    SetScore(1000);
    int bullets = 0;
    for (int step = 0; step < 100; ++step) {
        Frames(1, 0.02f);
        bullets = std::max(
            bullets, static_cast<int>(engine::FindObjectsOfType<game::level::BulletBehaviour>().size()));
    }
    EXPECT_LE(bullets, 2);
    // A frozen shooter holds its fire.
    enemy->SetFreezeState(true);
    const int before = Score();
    Frames(200, 0.02f);
    EXPECT_EQ(Score(), before);
}

}  // namespace

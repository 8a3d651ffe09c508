// The shooter wall in a built level: its rhythm in exact frames, fatal bullets that fly on to their end, a
// freeze, a blocked wall, and bullets that go with their level.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/core/engine.h"
#include "game/level/shooting/base_bullet.h"
#include "game/level/shooting/shooter_wall_obstacle.h"

namespace {

using game::level::BulletBehaviour;
using game::level::ShooterWallObstacle;

class ShootingTest : public leveltest::ContentTest {
protected:
    size_t Bullets() { return engine::FindObjectsOfType<BulletBehaviour>().size(); }
    // Runs 0.02 s frames until the count of bullets changes; the number of frames run.
    int FramesUntilBulletsChange(int limit = 400) {
        const size_t before = Bullets();
        for (int i = 1; i <= limit; ++i) {
            Frames(1, 0.02f);
            if (Bullets() != before) return i;
        }
        return -1;
    }
};

TEST_F(ShootingTest, TheWallTriggersEveryIntervalAndTheBulletLeavesTwoThirdsOfASecondLater) {
    BuildMap(leveltest::kShooterWallMap);
    auto* wall = ObjectAt<ShooterWallObstacle>(2, 2);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->TargetCell(), Cell(*level, 2, 5));
    EXPECT_EQ(wall->AnimationSpeed(), 1.5f);
    // 1.3 s of counting (66 frames of 0.02 s, then more than 1.3): triggered on frame 67; the shot counts
    // 0.03 a frame from frame 68 and fires on its 35th frame: frame 102.
    EXPECT_EQ(FramesUntilBulletsChange(), 102);
    EXPECT_EQ(wall->ShootTriggers(), 1);
    // The next trigger 66 frames after the first (frame 133), its bullet 35 frames later (frame 168).
    int frames = 0;
    for (; wall->ShootTriggers() < 2 && frames < 200; ++frames) Frames(1, 0.02f);
    EXPECT_EQ(102 + frames, 133);
    int more = 0;
    for (; wall->IsShotRunning() && more < 200; ++more) Frames(1, 0.02f);
    EXPECT_EQ(133 + more, 168);
}

TEST_F(ShootingTest, ABulletKillsTheHeroWhateverItsScoreAndFliesOnToItsEnd) {
    BuildMap(leveltest::kShooterWallMap);
    SlideTo(1, 4);
    SlideTo(2, 4);  // in the line of fire, near its end
    SetScore(1000);
    const int fired = FramesUntilBulletsChange();
    ASSERT_GT(fired, 0);
    auto bullets = engine::FindObjectsOfType<BulletBehaviour>();
    ASSERT_EQ(bullets.size(), 1u);
    engine::Ref<BulletBehaviour> bullet(bullets[0]);
    EXPECT_EQ(bullet->Damage(), INT_MAX);
    for (int i = 0; i < 30 && !Dead(); ++i) Frames(1, 0.02f);
    EXPECT_TRUE(Dead());
    EXPECT_EQ(killer, "projectile");
    EXPECT_TRUE(bullet.IsAlive()) << "the hero does not stop it";
    // From (2.5, 2) to the far face of the target cell (2.5, 5): 3 units at 8 per second, in the slowed time
    // that follows the hero's death.
    for (int i = 0; i < 200 && bullet.IsAlive(); ++i) Frames(1, 0.02f);
    EXPECT_FALSE(bullet.IsAlive());
}

TEST_F(ShootingTest, AfterAFreezeTheShotComesOneSecondAfterItsTrigger) {
    BuildMap(leveltest::kShooterWallMap);
    auto* wall = ObjectAt<ShooterWallObstacle>(2, 2);
    // Freeze half-way through the first shot: the shot holds.
    while (!wall->IsShotRunning()) Frames(1, 0.02f);
    Frames(10, 0.02f);
    wall->SetFreezeState(true);
    EXPECT_EQ(wall->AnimationSpeed(), 0.0f);
    const size_t before = Bullets();
    Frames(100, 0.02f);
    EXPECT_EQ(Bullets(), before);
    EXPECT_TRUE(wall->IsShotRunning());
    // Unfrozen at pace 1 (not the 1.5 of the start), as the turret does after a freeze.
    wall->SetFreezeState(false);
    EXPECT_EQ(wall->AnimationSpeed(), 1.0f);
    // 0.3 was counted before the freeze; at 0.02 a frame the float sum first reaches 1 after 36 more frames
    // (35 leave it just short), and the shot fires on the frame after.
    EXPECT_EQ(FramesUntilBulletsChange(), 37);
    // The next shot: 0.02 a frame from 0 to 1 is 51 counting frames, so it fires on its 52nd frame.
    while (!wall->IsShotRunning()) Frames(1, 0.02f);
    EXPECT_EQ(FramesUntilBulletsChange(), 52);
}

TEST_F(ShootingTest, AWallFacingABlockedCellNeverShoots) {
    BuildMap(R"(map
#####
#...#
##..#
#T..#
#P.F#
#####
end
)");
    auto* wall = ObjectAt<ShooterWallObstacle>(1, 2);
    EXPECT_EQ(wall->TargetCell(), Cell(*level, 1, 2));
    Frames(300, 0.02f);
    EXPECT_EQ(wall->ShootTriggers(), 0);
    EXPECT_EQ(Bullets(), 0u);
}

TEST_F(ShootingTest, BulletsGoWithTheirLevel) {
    BuildMap(leveltest::kShooterWallMap);
    ASSERT_GT(FramesUntilBulletsChange(), 0);
    ASSERT_EQ(Bullets(), 1u);
    engine::Object::Destroy(level->GetGameObject());
    Frames(1, 0.02f);
    EXPECT_EQ(Bullets(), 0u);
    // A new level and hero right in the old line of fire: nothing reaches it.
    BuildMap(leveltest::kShooterWallMap);
    Frames(20, 0.02f);
    EXPECT_FALSE(Dead());
}

}  // namespace

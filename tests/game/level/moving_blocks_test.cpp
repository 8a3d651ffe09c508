// Moving blocks in a built level: shuttling and pausing, the speed rule, carrying and holding the hero,
// and the guards: a boxed-in block without a pause, a zero trip time, a disabled block.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "../play/play_fixture.h"
#include "game/level/moving_blocks/moving_block.h"

using namespace game::level;

namespace {

class MovingBlocksTest : public playtest::PlayTest {
protected:
    float X(MovingBlock& b) { return b.GetTransform().Position().x; }
    float Y(MovingBlock& b) { return b.GetTransform().Position().y; }
};

TEST_F(MovingBlocksTest, AHorizontalBlockShuttlesBetweenTheFreeEndsOfItsRowAndPausesAtEach) {
    // Walls at columns 0 and 6; the block starts at column 3, 4 units a second, half a second at each end.
    LevelBehaviour* level =
        BuildMap("map\nP......\n#..M..#\nend\nat 3 0 _data._speed=4 _data._stayTime=0.5\n");
    auto* block = ContentAt<MovingBlock>(*level, 3, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->From(), Cell(*level, 1, 0));
    EXPECT_EQ(block->To(), Cell(*level, 5, 0));

    // x every frame for 3 s: right to 5.5 (0.5 s), a pause, left to 1.5 (1 s), a pause, back.
    std::vector<float> xs;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        xs.push_back(X(*block));
    }
    auto firstAt = [&](float x, size_t from) {
        for (size_t i = from; i < xs.size(); ++i)
            if (std::abs(xs[i] - x) < 1e-4f) return i;
        return xs.size();
    };
    const size_t right = firstAt(5.5f, 0);
    ASSERT_LT(right, 40u);
    size_t stay = right;
    while (stay < xs.size() && std::abs(xs[stay] - 5.5f) < 1e-4f) ++stay;
    EXPECT_NEAR(static_cast<float>(stay - right) / 60.0f, 0.5f,
                0.07f);  // the pause, give or take the frames that end a trip
    const size_t left = firstAt(1.5f, stay);

    ASSERT_LT(left, xs.size());
    EXPECT_NEAR(static_cast<float>(left - stay) / 60.0f, 1.0f, 0.1f);  // 4 units at 4 units a second
    EXPECT_GT(xs.back(), 1.5f);                                        // and back again
    EXPECT_EQ(Y(*block), 0.5f);
    // Both ends of the path block a slide exactly while the block stands there.
    EXPECT_FALSE(Cell(*level, 1, 0)->IsBlocked() && Cell(*level, 5, 0)->IsBlocked());
}

TEST_F(MovingBlocksTest, SpeedComesFromTheRecordOrFromTheTripTimeAndAZeroTimeDoesNotDivide) {
    LevelBehaviour* level = BuildMap("map\nP....\nend\n");
    CellBehaviour& a = *Cell(*level, 0, 0);
    CellBehaviour& b = *Cell(*level, 4, 0);
    struct Case {
        bool useTime;
        float speed, moveTime, expected;
    } cases[] = {
        {false, 3, 1, 3},
        {true, 3, 2, 2},  // 4 units in 2 s
        {true, 3, 0, std::numeric_limits<float>::infinity()},
        {true, 3, -1, std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) {
        MovingBlockData d;
        d._useTime = c.useTime;
        d._speed = c.speed;
        d._moveTime = c.moveTime;
        EXPECT_EQ(MovingBlock::GetSpeed(d, a, b), c.expected) << c.useTime << " " << c.moveTime;
    }
    // In play, a zero trip time makes each trip instant; the block never reads a not-a-number position.
    LevelBehaviour* instant = BuildMap(
        "map\nP....\n#M..#\nend\nat 1 0 _data._useTime=true _data._moveTime=0 _data._stayTime=0.25\n");
    auto* block = ContentAt<MovingBlock>(*instant, 1, 0);
    bool reached = false;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_TRUE(std::isfinite(X(*block)));
        reached = reached || X(*block) == 3.5f;
    }
    EXPECT_TRUE(reached);
}

TEST_F(MovingBlocksTest, ABoxedInBlockWithoutAPauseWaitsAFramePerRoundAndStopsWhenDisabled) {
    LevelBehaviour* level = BuildMap("map\nP..\n#M#\nend\nat 1 0 _data._stayTime=0\n");
    auto* block = ContentAt<MovingBlock>(*level, 1, 0);
    EXPECT_EQ(block->From(), block->To());
    const int before = block->Cycle();
    Frames(60);
    EXPECT_TRUE(block->IsLoopRunning());
    EXPECT_GT(block->Cycle(), before);
    EXPECT_LE(block->Cycle() - before, 61);
    EXPECT_EQ(block->GetTransform().Position(), Centre(1, 0));

    block->GetGameObject().SetActive(false);
    EXPECT_FALSE(block->IsLoopRunning());
    const int stopped = block->Cycle();
    Frames(10);
    EXPECT_EQ(block->Cycle(), stopped);
}

TEST_F(MovingBlocksTest, AHeroOnTopOfAHorizontalBlockRidesAlong) {
    LevelBehaviour* level = BuildMap("map\n.P...\n#M..#\nend\nat 1 0 _data._speed=4 _data._stayTime=5\n");
    auto* block = ContentAt<MovingBlock>(*level, 1, 0);
    game::play::PlayerBehaviour* hero = Hero(level);
    EXPECT_FALSE(block->IsBlocked());
    Frames(60);
    EXPECT_EQ(block->GetTransform().Position(), Centre(3, 0));
    EXPECT_EQ(hero->GetTransform().Position(), Centre(3, 1));
}

TEST_F(MovingBlocksTest, AHeroOnTopOfAVerticalBlockHoldsItUntilItLeaves) {
    const char* map = R"(
map
.#.
...
.P.
.M.
.#.
end
at 1 1 _data._direction=1 _data._speed=4 _data._stayTime=5
)";
    LevelBehaviour* level = BuildMap(map);
    auto* block = ContentAt<MovingBlock>(*level, 1, 1);
    game::play::PlayerBehaviour* hero = Hero(level);
    EXPECT_EQ(block->From(), Cell(*level, 1, 3));
    EXPECT_EQ(block->To(), Cell(*level, 1, 1));
    EXPECT_TRUE(block->IsBlocked());
    Frames(120);
    EXPECT_EQ(block->GetTransform().Position(), Centre(1, 1));

    hero->Movement()->Move({-1, 0});
    EXPECT_FALSE(block->IsBlocked());
    Settle(hero);
    Frames(60);
    // Released, the block went up first (it started at its lower end) and rests there.
    EXPECT_EQ(block->GetTransform().Position(), Centre(1, 3));
}

}  // namespace

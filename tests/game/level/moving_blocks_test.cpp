// Moving blocks in a built level: shuttling and pausing, the speed rule, carrying and holding the hero,
// never running into the hero nor carrying it into a wall, and the guards: a boxed-in block without a
// pause, a zero trip time, a disabled block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "../play/play_fixture.h"
#include "game/level/moving_block_factory.h"
#include "game/level/moving_blocks/moving_block.h"

using namespace game::level;

namespace {

class MovingBlocksTest : public playtest::PlayTest {
protected:
    float X(MovingBlock& b) { return b.GetTransform().Position().x; }
    float Y(MovingBlock& b) { return b.GetTransform().Position().y; }
    // The least distance between the hero and the block over the next frames.
    float ClosestApproach(game::play::PlayerBehaviour& hero, MovingBlock& block, int frames) {
        float closest = std::numeric_limits<float>::infinity();
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            closest = std::min(closest, engine::Vector3::Distance(hero.GetTransform().Position(),
                                                                  block.GetTransform().Position()));
        }
        return closest;
    }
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
    // On its way back right the block blocks the cells ahead of it, its end among them, and leaves the
    // other end free.
    EXPECT_FALSE(Cell(*level, 1, 0)->IsBlocked());
    EXPECT_TRUE(Cell(*level, 5, 0)->IsBlocked());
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

TEST_F(MovingBlocksTest, AHeroOnTopOfAHorizontalBlockRidesAlongAndItsCellFollows) {
    LevelBehaviour* level =
        BuildMap("map\n#####\n#.#.#\n#P..#\n#M..#\nend\nat 1 0 _data._speed=4 _data._stayTime=5\n");
    auto* block = ContentAt<MovingBlock>(*level, 1, 0);
    game::play::PlayerBehaviour* hero = Hero(level);
    EXPECT_FALSE(block->IsBlocked());
    Frames(60);
    EXPECT_EQ(block->GetTransform().Position(), Centre(3, 0));
    EXPECT_EQ(hero->GetTransform().Position(), Centre(3, 1));
    EXPECT_EQ(CellOf(level), (engine::Vector2Int{3, 1}));
    // The next slide starts from where the block left the hero.
    hero->Movement()->Move({0, 1});
    Settle(hero);
    EXPECT_EQ(CellOf(level), (engine::Vector2Int{3, 2}));
    EXPECT_EQ(hero->GetTransform().Position(), Centre(3, 2));
}

// The hero comes up under a block resting at the right end of its lane; on its way left the block would
// take the hero along the row below. Where that row is walled, the hero stays in its cell.
TEST_F(MovingBlocksTest, AHeroUnderABlockIsCarriedOnlyAlongAFreeRow) {
    struct Case {
        const char* name;
        const char* row;  // the row under the lane, the hero's column last
        engine::Vector3 end;
    } cases[] = {
        {"free row", "#...#", Centre(1, 2)},
        {"walled row", "###.#", Centre(3, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBehaviour* level = BuildMap(std::string("map\n#####\n#M..#\n") + c.row +
                                         "\n###P#\n#####\nend\nat 1 3 _data._speed=4 _data._stayTime=0.5\n");
        auto* block = ContentAt<MovingBlock>(*level, 1, 3);
        game::play::PlayerBehaviour* hero = Hero(level);
        for (int i = 0; i < 120 && block->GetTransform().Position() != Centre(3, 3); ++i) Frames(1);
        ASSERT_EQ(block->GetTransform().Position(), Centre(3, 3));
        hero->Movement()->Move({0, 1});
        Settle(hero);
        ASSERT_EQ(hero->GetTransform().Position(), Centre(3, 2));
        for (int i = 0; i < 120 && block->GetTransform().Position() != Centre(1, 3); ++i) {
            Frames(1);
            const engine::Vector3 p = hero->GetTransform().Position();
            EXPECT_FALSE(Cell(*level, static_cast<int>(p.x), 2)->IsBlocked()) << p.x;
        }
        EXPECT_EQ(block->GetTransform().Position(), Centre(1, 3));
        EXPECT_EQ(hero->GetTransform().Position(), c.end);
        EXPECT_EQ(hero->CurrentCell(), level->Grid()->GetCellByPosition({c.end.x, c.end.y}));
        engine::Object::Destroy(&level->GetGameObject());
        Frames(1);
    }
}

// A lane with the hero standing at its far end: the block does not set off into the hero, and goes once
// the hero has left.
TEST_F(MovingBlocksTest, ABlockWaitsWhileTheHeroStandsInItsWay) {
    LevelBehaviour* level = BuildMap("map\n#####\n#...#\n#M.P#\n#####\nend\nat 1 1 _data._speed=4\n");
    auto* block = ContentAt<MovingBlock>(*level, 1, 1);
    game::play::PlayerBehaviour* hero = Hero(level);
    ASSERT_EQ(block->To(), Cell(*level, 3, 1));
    float furthest = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        furthest = std::max(furthest, block->GetTransform().Position().x);
    }
    EXPECT_EQ(furthest, 1.5f);
    EXPECT_FALSE(block->Movement()->IsMove().Value());
    hero->Movement()->Move({0, 1});
    Settle(hero);
    for (int i = 0; i < 120 && block->GetTransform().Position() != Centre(3, 1); ++i) Frames(1);
    EXPECT_EQ(block->GetTransform().Position(), Centre(3, 1));
    EXPECT_EQ(hero->GetTransform().Position(), Centre(3, 2));
}

// While a block is on its way, the cells ahead of it up to the end of its trip stop a slide, whether the
// hero comes at the lane's end or at a cell between; the hero never meets the block.
TEST_F(MovingBlocksTest, ASlideStopsShortOfTheLaneAheadOfAMovingBlock) {
    struct Case {
        const char* name;
        const char* map;
        int column;
    } cases[] = {
        {"at the end", "map\n######\n#M...#\n####.#\n####P#\n######\nend\n", 4},
        {"between the ends", "map\n######\n#M...#\n##.###\n##P###\n######\nend\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBehaviour* level = BuildMap(c.map);
        auto* block = ContentAt<MovingBlock>(*level, 1, 3);
        game::play::PlayerBehaviour* hero = Hero(level);
        Frames(6);
        ASSERT_TRUE(block->Movement()->IsMove().Value());
        hero->Movement()->Move({0, 1});
        EXPECT_GE(ClosestApproach(*hero, *block, 300), 0.99f);
        EXPECT_EQ(hero->GetTransform().Position(), Centre(c.column, 2));
        engine::Object::Destroy(&level->GetGameObject());
        Frames(1);
    }
}

// The hero starts a slide into the lane's end a few frames before the block's pause there ends: the block
// reckons with where the hero is going, not only where it is.
TEST_F(MovingBlocksTest, ABlockDoesNotSetOffTowardsTheCellTheHeroIsSlidingTo) {
    LevelBehaviour* level = BuildMap(
        "map\n#####\n#M..#\n###.#\n###.#\n###.#\n###.#\n###.#\n###P#\n#####\nend\n"
        "at 1 7 _data._speed=4\n");
    auto* block = ContentAt<MovingBlock>(*level, 1, 7);
    game::play::PlayerBehaviour* hero = Hero(level);
    // Out to the right end and back to the left one, where it rests a second.
    int arrived = -1;
    for (int i = 0; i < 240 && arrived < 0; ++i) {
        const bool wasMoving = block->Movement()->IsMove().Value();
        Frames(1);
        if (i > 60 && wasMoving && !block->Movement()->IsMove().Value()) arrived = i;
    }
    ASSERT_GE(arrived, 0);
    ASSERT_EQ(block->GetTransform().Position(), Centre(1, 7));
    Frames(54);
    hero->Movement()->Move({0, 1});
    EXPECT_GE(ClosestApproach(*hero, *block, 120), 0.99f);
    EXPECT_EQ(hero->GetTransform().Position(), Centre(3, 7));
    EXPECT_EQ(block->GetTransform().Position(), Centre(1, 7));
}

// The hero waits beside a lane, then crosses it at its end cell, sliding down or up: whenever it sets
// off, it either crosses or stops short of the lane, never meets the block, and within a few rounds of
// the block finds the lane open.
TEST_F(MovingBlocksTest, AHeroCrossesALaneAtItsEndCellSlidingEitherWay) {
    struct Case {
        const char* name;
        const char* map;
        float dy;
        int past, before;  // the rows the hero reaches across the lane and short of it
    } cases[] = {
        {"down", "map\n#####\n###P#\n###.#\n#M..#\n###.#\n###.#\n#####\nend\n", -1, 1, 4},
        {"up", "map\n#####\n###.#\n###.#\n#M..#\n###.#\n###P#\n#####\nend\n", 1, 5, 2},
    };
    for (const Case& c : cases) {
        for (int wait : {0, 20, 50, 90}) {
            SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(wait) + " frames");
            LevelBehaviour* level = BuildMap(c.map);
            auto* block = ContentAt<MovingBlock>(*level, 1, 3);
            ASSERT_NE(block, nullptr);
            ASSERT_EQ(block->To(), Cell(*level, 3, 3));
            game::play::PlayerBehaviour* hero = Hero(level);
            bool crossed = false;
            // Three rounds of the block at the default speed and pause. The end cell opens once the block
            // is the blocking distance away, so the hero may enter it just behind the leaving block.
            for (int frame = 0; frame < 600 && !crossed; frame += wait + 1) {
                hero->Movement()->Move({0, c.dy});
                const float near = MovingBlockFactory::kBlockDistance;
                EXPECT_GE(ClosestApproach(*hero, *block, 1), near);
                while (hero->Movement()->IsMoving()) EXPECT_GE(ClosestApproach(*hero, *block, 1), near);
                const int row = CellOf(level).y;
                crossed = row == c.past;
                if (!crossed) {
                    ASSERT_EQ(row, c.before) << "frame " << frame;
                }
                Frames(wait);
            }
            EXPECT_TRUE(crossed);
            engine::Object::Destroy(&level->GetGameObject());
            Frames(1);
        }
    }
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

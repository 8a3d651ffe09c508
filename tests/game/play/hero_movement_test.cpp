// The hero on built levels: slides from scripted drags, the axis and fallback rules, ricochet paths, the
// undo stack, and slide timings in normal time and under slow motion.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "game/foundation/slime_trail_particles.h"
#include "game/level/grid_behaviour.h"
#include "game/play/curve_movement.h"
#include "game/play/hero_template.h"
#include "play_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using game::play::PlayerBehaviour;

const char* kCorridor = R"(map
############
#P.........#
############
end
)";

// The hero in the middle of an open room with walls left of it and above it where the cases need them.
const char* kCross = R"(map
#######
#..#..#
#.#P..#
#.....#
#######
end
)";

class HeroMovement : public playtest::PlayTest {};

TEST_F(HeroMovement, ScriptedDragsSlideTheHeroOnShippedAndBuiltLevels) {
    struct Case {
        const char* name;
        const char* map;
        Vector2 from, to;
        Vector2Int expected;
    };
    const Case cases[] = {
        {"right along the corridor", kCorridor, {100, 400}, {300, 400}, {10, 1}},
        {"a leftward drag cannot move", kCorridor, {300, 400}, {100, 400}, {1, 1}},
        {"down in the room", kCross, {200, 400}, {200, 200}, {3, 1}},
        {"right in the room", kCross, {100, 400}, {300, 420}, {5, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* level = BuildMap(c.map);
        ASSERT_NE(Hero(level), nullptr);
        Drag(c.from, c.to);
        Frames(12);
        Settle(Hero(level));
        EXPECT_EQ(CellOf(level), c.expected);
        engine::Object::Destroy(&level->GetGameObject());
        Frames(1);
    }
}

TEST_F(HeroMovement, AxisAndFallbackRules) {
    // Blocked to the left and upward at the start (3, 2): only an upward or rightward minor part retries.
    struct Case {
        Vector2 dir;
        Vector2Int expected;
    };
    const Case cases[] = {
        {{-0.9f, 0.4f}, {3, 2}},   // left blocked; up blocked too: nothing
        {{-0.9f, -0.4f}, {3, 2}},  // left blocked, downward minor part: no retry
        {{0.4f, 0.9f}, {5, 2}},    // up blocked: retries right
        {{-0.4f, 0.9f}, {3, 2}},   // up blocked, leftward minor part: no retry
        {{0.5f, -0.5f}, {3, 1}},   // a tie is vertical
        {{0.9f, 0.1f}, {5, 2}},    // plain right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dir.x << ", " << c.dir.y);
        auto* level = BuildMap(kCross);
        PlayerBehaviour* hero = Hero(level);
        hero->Movement()->Move(c.dir);
        Frames(1);
        Settle(hero);
        EXPECT_EQ(CellOf(level), c.expected);
        engine::Object::Destroy(&level->GetGameObject());
        Frames(1);
    }
}

TEST_F(HeroMovement, DirectionsWhileSlidingOrDeadAreIgnoredAndUndoReversesTheMoveBeforeTheLast) {
    auto* level = BuildMap(kCross);
    PlayerBehaviour* hero = Hero(level);
    auto* movement = hero->Movement();
    movement->Move({1, 0});
    movement->Move({0, -1});  // the first slide is running: ignored
    EXPECT_EQ(movement->MoveCommands().size(), 1u);
    Settle(hero);
    movement->Move({0, -1});
    Settle(hero);
    movement->Move({-1, 0});
    Settle(hero);
    ASSERT_EQ(movement->MoveCommands().size(), 3u);
    EXPECT_EQ(CellOf(level), (Vector2Int{1, 1}));

    // Three entries: the third is dropped, the second reversed, the first kept.
    movement->UndoMove();
    Frames(1);
    Settle(hero);
    EXPECT_EQ(movement->MoveCommands().size(), 1u);
    EXPECT_EQ(CellOf(level), (Vector2Int{5, 2}));
    EXPECT_NEAR(hero->GetTransform().Position().x, 5.5f, 1e-4f);
    EXPECT_NEAR(hero->GetTransform().Position().y, 2.5f, 1e-4f);
}

// An unturned ricochet is a slash mirror: a rightward slide leaves it upward.
TEST_F(HeroMovement, RicochetsTurnTheSlide) {
    struct Case {
        const char* name;
        const char* topRow;  // above the corridor: open over the ricochet, or a wall
        Vector2Int end;
        size_t extraSaves;  // a path command saves the score once more than a straight move
    };
    const Case cases[] = {
        {"turned up the open column", "#.....#", {5, 2}, 2},
        {"turned into a wall: ends on the ricochet's cell", "#....##", {5, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* level = BuildMap(std::string("map\n#######\n") + c.topRow + "\n#P...R#\n#######\nend\n");
        PlayerBehaviour* hero = Hero(level);
        const size_t savedBefore = hero->Scores()->SavedCount();
        hero->Movement()->Move({1, 0});
        ASSERT_EQ(hero->Movement()->MoveCommands().size(), 1u);
        EXPECT_EQ(level->Grid()->CoordinatesOf(*hero->Movement()->MoveCommands().back().End.Get()), c.end);
        EXPECT_EQ(hero->Scores()->SavedCount(), savedBefore + c.extraSaves);
        Settle(hero);
        EXPECT_NEAR(hero->GetTransform().Position().x, c.end.x + 0.5f, 1e-4f);
        EXPECT_NEAR(hero->GetTransform().Position().y, c.end.y + 0.5f, 1e-4f);
        engine::Object::Destroy(&level->GetGameObject());
        Frames(1);
    }
}

TEST_F(HeroMovement, SlideTimingsInNormalTimeAndUnderHalfTimeScale) {
    const float step = engine::Time::FixedDeltaTime();
    struct Case {
        float scale;
    };
    for (const Case c : {Case{1.0f}, Case{0.5f}}) {
        SCOPED_TRACE(c.scale);
        auto* level = BuildMap(kCorridor);
        PlayerBehaviour* hero = Hero(level);
        engine::Time::SetTimeScale(c.scale);
        const double start = engine::Time::UnscaledElapsed();
        hero->Movement()->Move({1, 0});
        Settle(hero, 600);
        const double took = engine::Time::UnscaledElapsed() - start;
        // Nine cells at the hero's speed, slowed by the square of the scale; the end shows after the body
        // has reached its point: one more frame and at most one physics step (of scaled time).
        const double curveTime = 9.0 / game::play::kHeroSpeed / (c.scale * c.scale);
        EXPECT_GE(took, curveTime - 1e-4);
        EXPECT_LE(took, curveTime + 1.0 / 60 + step / c.scale + 1e-4);
        if (c.scale == 1.0f) {
            EXPECT_LT(took, 0.5);
        }
        EXPECT_EQ(CellOf(level), (Vector2Int{10, 1}));
        engine::Time::SetTimeScale(1);
        engine::Object::Destroy(&level->GetGameObject());
        Frames(1);
    }
}

TEST(CurveMovementRules, TinyMovesAndDisposedMoversDoNothing) {
    game::play::CurveMovement mover({});
    float time = 1;
    mover.Move({0, 0, 0}, {0.005f, 0, 0}, time, {});
    EXPECT_EQ(time, 0);
    EXPECT_FALSE(mover.IsMove().Value());
    mover.Dispose();
    std::vector<float> times{1};
    mover.Move({{0, 0, 0}, {3, 0, 0}}, times, {});
    EXPECT_TRUE(times.empty());
    EXPECT_FALSE(mover.IsMove().Value());
}

}  // namespace

namespace {

// The hero's slide along the corridor's floor leaves one trail of slime drops on the floor's top (y = 1),
// a little above it, which sheds drops for a while and then goes.
TEST_F(HeroMovement, ASlideLeavesASlimeTrailOnTheFloorThatFades) {
    auto* level = BuildMap(kCorridor);
    PlayerBehaviour* hero = Hero(level);
    hero->Movement()->Move({1, 0});
    Frames(1);
    Settle(hero);
    auto trails = engine::FindObjectsOfType<game::foundation::SlimeTrailParticles>();
    ASSERT_EQ(trails.size(), 1u);
    const engine::render::ParticleSystem* drops = trails[0]->System();
    ASSERT_NE(drops, nullptr);
    ASSERT_FALSE(drops->Simulation().ShapeEdges().empty());
    for (const auto& [a, b] : drops->Simulation().ShapeEdges()) {
        EXPECT_NEAR(a.y, 1.1f, 0.07f);
        EXPECT_NEAR(b.y, 1.1f, 0.07f);
        EXPECT_GE(std::min(a.x, b.x), 1.4f);
        EXPECT_LE(std::max(a.x, b.x), 10.6f);
    }
    Frames(15);
    EXPECT_GT(drops->Simulation().LiveCount(), 0);
    Frames(280);  // two and a half seconds of shedding, then the last drops fall away
    EXPECT_TRUE(engine::FindObjectsOfType<game::foundation::SlimeTrailParticles>().empty());
}

}  // namespace

// Motion is smooth at any frame rate: the hero's slide starts on the frame that sees the drag, and every
// frame of a slide (and of a moving block's trip) moves it, by no more than twice the average step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <vector>

#include "game/level/moving_blocks/moving_block.h"
#include "play_fixture.h"

namespace {

using engine::Vector3;

// Per-frame displacements of a mover, sampled after each frame while it moves.
struct Track {
    std::vector<float> steps;
    float Average() const { return std::accumulate(steps.begin(), steps.end(), 0.0f) / steps.size(); }
    float Largest() const { return *std::max_element(steps.begin(), steps.end()); }
    float Smallest() const { return *std::min_element(steps.begin(), steps.end()); }
};

class SmoothMotion : public playtest::PlayTest {
protected:
    game::level::LevelBehaviour* Shipped(const char* file) {
        const auto path = std::filesystem::path(SLIDEMAZE_SOURCE_ASSETS) / "Levels" / file;
        return Build(game::level::LevelDataAsset::LoadFile(path.string()));
    }
    // Runs frames of dt while moving() holds (at most maxFrames), noting how far `at` moved in each.
    template <class At, class Moving>
    Track Follow(float dt, At at, Moving moving, int maxFrames = 2000) {
        Track track;
        Vector3 last = at();
        for (int i = 0; i < maxFrames && moving(); ++i) {
            Frames(1, dt);
            const Vector3 now = at();
            track.steps.push_back(Vector3::Distance(now, last));
            last = now;
        }
        return track;
    }
};

const float kFrameRates[] = {30, 60, 144};

TEST_F(SmoothMotion, TheHerosSlideStartsOnTheFrameOfTheDragAndMovesEveryFrameEvenly) {
    for (float fps : kFrameRates) {
        SCOPED_TRACE(testing::Message() << fps << " frames per second");
        const float dt = 1.0f / fps;
        auto* level = Shipped("Level_01.asset");
        game::play::PlayerBehaviour* hero = Hero(level);
        ASSERT_NE(hero, nullptr);
        auto* movement = hero->Movement();
        const Vector3 start = hero->GetTransform().Position();
        Drag({100, 400}, {300, 400});
        // The drag passes the threshold within its first frames; the frame that starts the slide moves.
        int frame = 0;
        while (frame < 12 && !movement->IsMoving()) {
            Frames(1, dt);
            ++frame;
        }
        ASSERT_TRUE(movement->IsMoving());
        const float first = Vector3::Distance(hero->GetTransform().Position(), start);
        EXPECT_GT(first, 0) << "the slide showed on the frame that saw the direction";
        Track track = Follow(
            dt, [&] { return hero->GetTransform().Position(); }, [&] { return movement->IsMoving(); });
        track.steps.insert(track.steps.begin(), first);
        EXPECT_FALSE(movement->IsMoving());
        EXPECT_EQ(CellOf(level), (engine::Vector2Int{7, 1}));
        EXPECT_GT(track.Smallest(), 0);
        EXPECT_LE(track.Largest(), 2 * track.Average());
        engine::Object::Destroy(&level->GetGameObject());
        Frames(1, dt);
    }
}

TEST_F(SmoothMotion, AMovingBlockMovesEveryFrameOfItsTrip) {
    for (float fps : kFrameRates) {
        SCOPED_TRACE(testing::Message() << fps << " frames per second");
        const float dt = 1.0f / fps;
        auto* level = Shipped("Level_13.asset");
        game::level::MovingBlock* block = ContentAt<game::level::MovingBlock>(*level, 7, 5);
        ASSERT_NE(block, nullptr);
        auto moving = [&] { return block->Movement()->IsMove().Value(); };
        for (int i = 0; i < 600 && !moving(); ++i) Frames(1, dt);
        ASSERT_TRUE(moving());
        Track track = Follow(
            dt, [&] { return block->Position(); }, moving);
        ASSERT_GT(track.steps.size(), 2u);
        EXPECT_GT(track.Smallest(), 0);
        EXPECT_LE(track.Largest(), 2 * track.Average());
        engine::Object::Destroy(&level->GetGameObject());
        Frames(1, dt);
    }
}

}  // namespace

// The hero on the shipped content levels, steered by scripted drags: it follows a ricochet round the corner,
// goes through a portal pair and stops under the shuttle block.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "game/level/moving_blocks/moving_block.h"
#include "game/level/portals/portal_content.h"
#include "play_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

const Vector2 kRight[2] = {{100, 400}, {300, 400}};
const Vector2 kLeft[2] = {{300, 400}, {100, 400}};
const Vector2 kUp[2] = {{200, 200}, {200, 400}};

class HeroOnContent : public playtest::PlayTest {
protected:
    // Builds the shipped level; the tests go on only when it has its hero.
    game::level::LevelBehaviour* Shipped(const std::string& file) {
        const auto path = std::filesystem::path(SLIDEMAZE_SOURCE_ASSETS) / "Levels" / file;
        game::level::LevelBehaviour* level = Build(game::level::LevelDataAsset::LoadFile(path.string()));
        if (!Hero(level)) throw std::runtime_error(file + ": no hero");
        return level;
    }
    void Swipe(const Vector2 (&drag)[2]) {
        Drag(drag[0], drag[1]);
        Frames(12);
    }
    // Frames until the hero reaches the point (at most maxFrames); true when it did.
    bool Reaches(game::play::PlayerBehaviour* hero, Vector3 point, int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (hero->GetTransform().Position() == point) return true;
            Frames(1);
        }
        return hero->GetTransform().Position() == point;
    }
};

TEST_F(HeroOnContent, TheCornerMirrorTurnsTheSlideUpAndTheFinishIsReachedFromThere) {
    auto* level = Shipped("Level_12.asset");
    auto* hero = Hero(level);
    Swipe(kRight);
    Settle(hero);
    // Right along the bottom into the mirror at (7, 1), then up its column to the top row.
    EXPECT_EQ(CellOf(level), (Vector2Int{7, 4}));
    EXPECT_EQ(hero->GetTransform().Position(), Centre(7, 4));
    Swipe(kLeft);
    Settle(hero);
    EXPECT_EQ(hero->CurrentCell(), level->Grid()->Finish());
}

TEST_F(HeroOnContent, ThePortalPairCarriesTheHeroToTheTopCorridorAndItSlidesOn) {
    auto* level = Shipped("Level_11.asset");
    auto* hero = Hero(level);
    auto* exit = ContentAt<game::level::PortalContent>(*level, 7, 5);
    ASSERT_NE(exit, nullptr);
    Swipe(kRight);
    // Put on the exit at once, then the rightward slide goes on from there to the wall.
    ASSERT_TRUE(Reaches(hero, Centre(7, 5)));
    Frames(2);
    Settle(hero);
    EXPECT_EQ(CellOf(level), (Vector2Int{8, 5}));
    EXPECT_EQ(hero->GetTransform().Position(), Centre(8, 5));
    Frames(1);                            // the exit's release watch reads the hero's pose in the next update
    EXPECT_EQ(exit->Ignored(), nullptr);  // a cell away from the exit: the pair is free again
}

TEST_F(HeroOnContent, TheHeroStopsUnderTheShuttleWhichLeavesItBetweenTheWalls) {
    auto* level = Shipped("Level_13.asset");
    auto* hero = Hero(level);
    auto* block = ContentAt<game::level::MovingBlock>(*level, 7, 5);
    ASSERT_NE(block, nullptr);
    Swipe(kRight);
    Settle(hero);
    ASSERT_EQ(CellOf(level), (Vector2Int{8, 1}));

    // Up the right column while the shuttle rests over it: the hero stops under it. Walls flank the
    // hero's cell, so the shuttle goes on alone and the hero stays where it stopped.
    for (int i = 0; i < 600 && block->GetTransform().Position() != Centre(8, 5); ++i) Frames(1);
    ASSERT_EQ(block->GetTransform().Position(), Centre(8, 5));
    Swipe(kUp);
    Settle(hero);
    EXPECT_EQ(hero->GetTransform().Position(), Centre(8, 4));
    for (int i = 0; i < 300 && block->GetTransform().Position() != Centre(6, 5); ++i) {
        Frames(1);
        EXPECT_EQ(hero->GetTransform().Position(), Centre(8, 4));
    }
    EXPECT_EQ(block->GetTransform().Position(), Centre(6, 5));
    EXPECT_EQ(CellOf(level), (Vector2Int{8, 4}));
}

}  // namespace

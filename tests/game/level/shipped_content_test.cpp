// The shipped levels with walls, a secret part, portals, a ricochet and a moving block build with the real
// templates and play a few seconds of their content without a fault.
#include <gtest/gtest.h>

#include <filesystem>

#include "../play/play_fixture.h"
#include "game/level/moving_blocks/moving_block.h"
#include "game/level/portals/portal_content.h"
#include "game/level/ricochets/ricochet_obstacle.h"
#include "game/level/walls/secret_wall.h"
#include "game/level/walls/wall_content.h"

using namespace game::level;

namespace {

// Loads four level files from disk in turn, checks which kinds of content each built grid holds,
// then runs frames and reads the log for errors. The cases share one fixture and one log, so each
// pass clears the log first and destroys its level last.
class ShippedContentTest : public playtest::PlayTest {};

TEST_F(ShippedContentTest, LevelsWithEachKindBuildAndRunCleanly) {
    struct Case {
        const char* file;
        // A false flag is checked too: Level_11 must hold exactly 2 portals and no secret wall,
        // ricochet or moving block.
        bool secret, portals, ricochet, block;
    } cases[] = {
        {"Level_10.asset", true, false, false, false},
        {"Level_11.asset", false, true, false, false},
        {"Level_12.asset", false, false, true, false},
        {"Level_13.asset", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = std::filesystem::path(SLIDEMAZE_TEST_ASSETS) / "Levels" / c.file;
        // Cleared before the load, so errors logged while loading or building count against this
        // file as well as those from the frames.
        Log().Clear();
        LevelBehaviour* level = Build(LevelDataAsset::LoadFile(path.string()));
        // A null level ends the whole test here, leaving the remaining files unchecked.
        ASSERT_NE(level, nullptr);
        GridBehaviour* grid = level->Grid();
        EXPECT_FALSE(grid->GetObjectsOfType<WallContent>().empty());
        EXPECT_EQ(!grid->GetObjectsOfType<SecretWall>().empty(), c.secret);
        EXPECT_EQ(grid->GetObjectsOfType<PortalContent>().size(), c.portals ? 2u : 0u);
        EXPECT_EQ(!grid->GetObjectsOfType<RicochetObstacle>().empty(), c.ricochet);
        EXPECT_EQ(!grid->GetObjectsOfType<MovingBlock>().empty(), c.block);
        Frames(240);
        EXPECT_EQ(Log().Count(engine::LogType::Error), 0);
        EXPECT_EQ(Log().Count(engine::LogType::Exception), 0);
        // Comes after the log checks, so messages from the teardown are not counted.
        engine::Object::Destroy(&level->GetGameObject());
        Frames(1);
    }
}

}  // namespace

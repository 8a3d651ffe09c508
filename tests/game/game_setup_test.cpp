// The game's one installation: what it puts into an engine, and that it is done once per engine.
#include "game/game_setup.h"

#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "game/level/level_text_map.h"
#include "tests/game/support/game_fixture.h"

namespace {

class GameSetupTest : public testsupport::GameTest {};

TEST_F(GameSetupTest, InstallsLayersTypesTemplatesAndScenes) {
    EXPECT_EQ(engine::LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Collectables"), 12);
    EXPECT_NO_THROW(game::level::LevelTextMap::Parse("map\nP#F\nend\n", "map"));
    for (const char* address :
         {"LevelObjects/Main/Player.tpl", "LevelObjects/Walls/MeshGenerator.tpl",
          "LevelObjects/Collectables/Chest.tpl", "LevelObjects/Traps/StationaryShooter.tpl"})
        EXPECT_TRUE(Catalogue().HasTemplate(address)) << address;
    for (const char* scene : {"Start", "MainMenu", "Game"})
        EXPECT_TRUE(engine->Scenes().HasBuilder(scene)) << scene;
}

TEST_F(GameSetupTest, ASecondInstallIntoTheSameEngineIsRefused) {
    EXPECT_THROW(game::GameSetup::Install(*engine), std::invalid_argument);
}

// The first scene is there before the first frame: nothing waits a frame for it.
TEST_F(GameSetupTest, StartWithoutALevelLoadsTheFirstScene) {
    game::GameSetup::Start(0);
    ASSERT_NE(engine->Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(engine->Scenes().ActiveScene()->Name(), "Start");
}

}  // namespace

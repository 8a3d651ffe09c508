// The level loader: level addresses and their fold, shipped levels loaded and played, the cache, failed and
// foreign assets that keep the level on screen, and two loads in flight.
#include "game/play/levels_loader.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "game/data/content.h"
#include "game/level/grid_behaviour.h"
#include "play_fixture.h"

namespace {

using engine::Vector2Int;
using game::play::LevelsLoader;

// A catalogue of more than 30 levels folds a too-large index back by count minus 30 until it fits,
// so only the levels after the first thirty repeat: with 40 levels the step is 10 and 45 gives 35,
// with 31 it is 1. With 30 or fewer the index wraps by remainder, 7 of 6 giving 1. The file number
// is the folded index plus one, padded to two digits.
TEST(LevelAddress, FoldsIndexesPastTheEnd) {
    struct Case {
        int index, count;
        const char* path;
    };
    // INT_MAX has to be folded before the one is added for the file number, as adding first would
    // overflow.
    const Case cases[] = {
        {0, 6, "Levels/Level_01.asset"},   {6, 40, "Levels/Level_07.asset"},
        {9, 40, "Levels/Level_10.asset"},  {99, 100, "Levels/Level_100.asset"},
        {45, 40, "Levels/Level_36.asset"},  // 45 -> 35
        {79, 40, "Levels/Level_40.asset"},  // 79 -> 69 -> 59 -> 49 -> 39
        {31, 31, "Levels/Level_31.asset"},  // 31 -> 30
        {7, 6, "Levels/Level_02.asset"},    // 30 or fewer levels: wraps
        {30, 30, "Levels/Level_01.asset"}, {INT_MAX, 31, "Levels/Level_31.asset"},
        {5, 0, "Levels/Level_06.asset"},  // no catalogue: as given
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " of " << c.count);
        EXPECT_EQ(LevelsLoader::GetLevelPath(c.index, c.count), c.path);
    }
}

// Gives each test a loader component over six bare level records, indexes 0 to 5, so no index used
// here is folded and index i reads the asset numbered i + 1.
class Loader : public playtest::PlayTest {
protected:
    Loader() {
        std::vector<std::shared_ptr<game::data::Level>> levels;
        for (int i = 0; i < 6; ++i)
            levels.push_back(std::make_shared<game::data::Level>(i, game::data::Setting{}));
        game::data::Db::Instance().Content().SetLevels(levels);
        engine::GameObject::Create("LevelsController")->AddComponent<LevelsLoader>();
        // The handler holds its own share of the list, so a call that comes after the fixture is
        // gone still writes to live memory.
        loaded = std::make_shared<std::vector<int>>();
        LevelsLoader::LevelLoaded().Add(
            [l = loaded](std::shared_ptr<game::data::Level> level, game::level::LevelBehaviour&) {
                l->push_back(level->Index());
            });
    }
    // Counts from zero and does not check the range: LevelAt(3) is the level of Level_04.asset.
    std::shared_ptr<game::data::Level> LevelAt(int i) {
        return game::data::Db::Instance().Content().Levels()[i];
    }
    // Assets in a folder of the test's own: level 1 shipped, level 2 a catalogue, level 3 missing.
    void UseOwnAssets() {
        namespace fs = std::filesystem;
        const std::string root = dataDir.File("assets");
        fs::create_directories(root + "/Levels");
        fs::copy_file(std::string(SLIDEMAZE_SOURCE_ASSETS) + "/Levels/Level_01.asset",
                      root + "/Levels/Level_01.asset");
        // Well-formed JSON of another type, so this one is read and then refused for its type,
        // while level 3 fails at the read. The unnamed stream closes at the end of the statement,
        // so the file is complete before any load.
        std::ofstream(root + "/Levels/Level_02.asset") << R"({"$type": "LevelsConfig", "_levels": []})";
        Catalogue().SetRoot(root);
    }
    // The index of every level announced as loaded, in order. A reload adds its index again.
    std::shared_ptr<std::vector<int>> loaded;
};

TEST_F(Loader, ShippedLevelPlaysToTheFinish) {
    LevelsLoader::Load(0);
    Frames(10);
    game::level::LevelBehaviour* level = LevelsLoader::CurrentController();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(*loaded, std::vector<int>{0});
    EXPECT_EQ(level->GetGameObject().Name(), "Level_01.asset");
    EXPECT_EQ(game::data::Db::Instance().Session().LevelStartCount, 1);
    // A level drag to the right; this one slide carries the hero to the finish.
    Drag({100, 400}, {300, 400});
    Frames(12);
    Settle(Hero(level));
    EXPECT_EQ(CellOf(level), (Vector2Int{7, 1}));
    EXPECT_EQ(Hero(level)->CurrentCell(), level->Grid()->Finish());
}

TEST_F(Loader, ReloadTakesTheCachedAssetAndReplacesTheLevelObject) {
    LevelsLoader::Load(0);
    Frames(10);
    // A Ref can be asked whether its object still lives; a raw pointer would dangle once the
    // reload destroys the level.
    engine::Ref<game::level::LevelBehaviour> first = LevelsLoader::CurrentController();
    // Cleared so that the cache message below can only come from the reload.
    Log().Clear();
    LevelsLoader::ReloadCurrent();
    Frames(10);
    EXPECT_TRUE(Log().Contains("[LOADING]: Level extracted from cach"));
    EXPECT_FALSE(first.IsAlive());
    ASSERT_NE(LevelsLoader::CurrentController(), nullptr);
    EXPECT_EQ(*loaded, (std::vector<int>{0, 0}));
}

TEST_F(Loader, FailedOrForeignAssetsKeepTheLevelOnScreenAndAreNotCached) {
    UseOwnAssets();
    LevelsLoader::Load(0);
    Frames(10);
    engine::Ref<game::level::LevelBehaviour> first = LevelsLoader::CurrentController();
    ASSERT_TRUE(first.IsAlive());
    struct Case {
        int index;
        const char* logged;
    };
    const Case cases[] = {{1, "Wrong type of loaded scriptable object!"},
                          {2, "[LOADING]: Cannot load the level at 'Levels/Level_03.asset'"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Log().Clear();
        LevelsLoader::Load(c.index);
        Frames(10);
        EXPECT_TRUE(Log().Contains(c.logged));
        EXPECT_TRUE(first.IsAlive());
        // The controller and the current level must both stay as they were: a failed load may not
        // move one without the other.
        EXPECT_EQ(LevelsLoader::CurrentController(), first.Get());
        EXPECT_EQ(LevelsLoader::CurrentLevel()->Index(), 0);
        EXPECT_FALSE(LevelsLoader::IsCached(c.index));
    }
    EXPECT_TRUE(Log().Contains("Levels/Level_03.asset"));
    EXPECT_EQ(*loaded, std::vector<int>{0});
}

// The catalogue answers at the request, so each load ends within its call and the later one replaces it.
TEST_F(Loader, TheLaterOfTwoLoadsReplacesTheEarlierLevel) {
    LevelsLoader::Load(0);
    // Checked before any frame runs, which shows that the load ended within its call.
    EXPECT_EQ(*loaded, std::vector<int>{0});
    LevelsLoader::Load(1);
    Frames(15);
    EXPECT_EQ(*loaded, (std::vector<int>{0, 1}));
    EXPECT_EQ(engine::FindObjectsOfType<game::level::LevelBehaviour>().size(), 1u);
    EXPECT_EQ(LevelsLoader::CurrentLevel()->Index(), 1);

    // A preloaded level replaces the current one the same way, its asset taken from the cache.
    LevelsLoader::PreLoadLevel(LevelAt(3));
    Frames(1);
    // Another level goes on screen first, so that level 3 arrives from the cache as a replacement.
    // The preload itself announces nothing: 3 appears in the list once, after 2.
    LevelsLoader::Load(2);
    Frames(1);
    ASSERT_EQ(LevelsLoader::CurrentLevel()->Index(), 2);
    Log().Clear();
    LevelsLoader::Load(3);
    EXPECT_TRUE(Log().Contains("[LOADING]: Level extracted from cach"));
    Frames(15);
    EXPECT_EQ(*loaded, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(engine::FindObjectsOfType<game::level::LevelBehaviour>().size(), 1u);
}

// Level 6: its content needs nothing from the scene (level 5's chest needs the scene's resources).
TEST_F(Loader, MissingLevelAndPreload) {
    LevelsLoader::LoadLevel(nullptr);
    Frames(2);
    EXPECT_TRUE(Log().Contains("Level is null: ; "));
    LevelsLoader::PreLoadLevel(nullptr);
    EXPECT_TRUE(Log().Contains("[PRELOAD]: Level is null!"));
    LevelsLoader::PreLoadLevel(LevelAt(5));
    EXPECT_TRUE(Log().Contains("[PRELOAD]: Level 5 added in cach"));
    // No frame runs between the two preloads, so the first must have filled the cache within its
    // call.
    LevelsLoader::PreLoadLevel(LevelAt(5));
    EXPECT_TRUE(Log().Contains("[PRELOAD]: Level 5 already in cach"));
    Frames(2);
    LevelsLoader::Load(5);
    Frames(10);
    EXPECT_TRUE(Log().Contains("[LOADING]: Level extracted from cach"));
    EXPECT_TRUE(Log().Contains("[LOADING]: Loading was completed!"));
    // Neither the null load nor the preloads announced a level; only the real load did.
    EXPECT_EQ(*loaded, std::vector<int>{5});
}

}  // namespace

// Levels the loader cannot play say why: no hero or no finish (also when their records are dropped), and
// an empty catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/play/levels_loader.h"
#include "play_fixture.h"

namespace {

using game::play::LevelsLoader;

class LoaderBadInput : public playtest::PlayTest {
protected:
    LoaderBadInput() {
        std::vector<std::shared_ptr<game::data::Level>> levels;
        for (int i = 0; i < 3; ++i)
            levels.push_back(std::make_shared<game::data::Level>(i, game::data::Setting{}));
        game::data::Db::Instance().Content().SetLevels(levels);
        engine::GameObject::Create("LevelsController")->AddComponent<LevelsLoader>();
    }
    // Levels 1 to 3 in a folder of the test's own, from text maps, each asset's records as given.
    void UseLevels(const std::vector<std::string>& assets) {
        namespace fs = std::filesystem;
        const std::string root = dataDir.File("assets");
        fs::create_directories(root + "/Levels");
        for (std::size_t i = 0; i < assets.size(); ++i)
            std::ofstream(root + "/Levels/Level_0" + std::to_string(i + 1) + ".asset") << assets[i];
        Catalogue().SetRoot(root);
    }
    static std::string FromMap(const std::string& map) {
        return game::level::LevelTextMap::Parse("map\n" + map + "\nend\n", "map").ToJson().dump();
    }
};

TEST_F(LoaderBadInput, ALevelWithoutAHeroOrAFinishIsALoadErrorWithThatReason) {
    // Level 3 puts a wall far up first: every record after it, hero and finish too, is out of grid order.
    std::string dropped = FromMap("#P.F#");
    dropped.insert(dropped.find('[') + 1,
                   R"({"_position":{"x":9,"y":9},"_content":[{"$type":"WallsContentFactory"}]},)");
    UseLevels({FromMap("#..F#"), FromMap("#P..#"), dropped});
    struct Case {
        int index;
        const char* error;
    };
    const Case cases[] = {
        {0, "[LOADING]: Cannot load the level at 'Levels/Level_01.asset': the level has no hero"},
        {1, "[LOADING]: Cannot load the level at 'Levels/Level_02.asset': the level has no finish"},
        {2,
         "[LOADING]: Cannot load the level at 'Levels/Level_03.asset': the level has no hero among the "
         "placed "
         "records and no finish among the placed records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Log().Clear();
        LevelsLoader::Load(c.index);
        Frames(10);
        EXPECT_EQ(LevelsLoader::CurrentController(), nullptr);
        EXPECT_FALSE(LevelsLoader::IsCached(c.index));
        EXPECT_EQ(Log().Count(engine::LogType::Error), 1);
        EXPECT_TRUE(Log().Contains(engine::LogType::Error, c.error));
    }
    EXPECT_TRUE(Log().Contains(engine::LogType::Warning,
                               "[LOADING]: Levels/Level_03.asset: record 1 at (0, 0) is out of grid order"));
}

TEST_F(LoaderBadInput, AnEmptyCatalogueSaysSo) {
    game::data::Db::Instance().Content().SetLevels({});
    LevelsLoader::Load(0);
    Frames(3);
    EXPECT_TRUE(Log().Contains("Level is null: ; "));
    EXPECT_TRUE(Log().Contains(engine::LogType::Error,
                               "[LOADING]: No level to load: the level catalogue holds no levels"));
    EXPECT_EQ(LevelsLoader::CurrentController(), nullptr);
}

}  // namespace

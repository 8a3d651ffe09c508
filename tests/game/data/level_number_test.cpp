// Level numbers from the command line against the catalogue: which are levels, and what is said otherwise.
#include "game/data/level_number.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/engine_fixture.h"

namespace {

using game::data::LevelNumber;
using Check = LevelNumber::Check;

// Validate is handed the catalogue size, so these rows need no files. A number passes only from 1
// up to and including the size: with 13 levels, 13 passes and 14 does not.
TEST(LevelNumberCheck, OnlyTheCatalogueLevelsArePlayable) {
    struct Case {
        int number, count;
        Check check;
        const char* why;
    };
    const Case cases[] = {
        {1, 13, Check::Playable, ""},
        {13, 13, Check::Playable, ""},
        {14, 13, Check::NotInCatalogue, "the levels are 1 to 13"},  // the lookup would wrap to level 1
        {0, 13, Check::NotInCatalogue, "the levels are 1 to 13"},
        {-1, 13, Check::NotInCatalogue, "the levels are 1 to 13"},  // the lookup would give the last
        {2, 1, Check::NotInCatalogue, "the only level is 1"},
        {1, 0, Check::NotInCatalogue, "the level catalogue holds no levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " of " << c.count);
        std::string why;
        // The text starts empty for each row, so a Playable row also shows that nothing is written
        // to it on success.
        EXPECT_EQ(LevelNumber::Validate(c.number, c.count, why), c.check);
        EXPECT_EQ(why, c.why);
    }
}

TEST(LevelNumberCheck, TheCatalogueIsReadFromTheAssets) {
    // The expected size is counted from the shipped JSON itself, so adding levels does not break
    // the test: n is the last playable number and n + 1 the first one outside.
    std::ifstream shipped(std::string(SLIDEMAZE_TEST_ASSETS) + "/LevelsConfig.json");
    const int n = static_cast<int>(nlohmann::json::parse(shipped).at("_levels").size());
    std::string why;
    EXPECT_EQ(LevelNumber::ValidateWithCatalogue(n, SLIDEMAZE_TEST_ASSETS, why), Check::Playable);
    EXPECT_EQ(LevelNumber::ValidateWithCatalogue(n + 1, SLIDEMAZE_TEST_ASSETS, why), Check::NotInCatalogue);
    EXPECT_EQ(why, "the levels are 1 to " + std::to_string(n));

    // The directory starts without a catalogue, which must be told apart from one that reads well
    // but lists nothing: NoCatalogue here, NotInCatalogue after the next write.
    testsupport::TempDir dir;
    EXPECT_EQ(LevelNumber::ValidateWithCatalogue(1, dir.Path(), why), Check::NoCatalogue);
    EXPECT_EQ(why, "the level catalogue cannot be read: no asset at key 'LevelsConfig'");
    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // closed before the next call reads it.
    std::ofstream(dir.File("LevelsConfig.json")) << R"({"$type": "LevelsConfig", "_levels": []})";
    EXPECT_EQ(LevelNumber::ValidateWithCatalogue(1, dir.Path(), why), Check::NotInCatalogue);
    EXPECT_EQ(why, "the level catalogue holds no levels");
    // Opening the file again truncates it, so the same path now holds a record of another type.
    // That counts as unreadable, not as empty.
    std::ofstream(dir.File("LevelsConfig.json")) << R"({"$type": "ResourcesConfig"})";
    EXPECT_EQ(LevelNumber::ValidateWithCatalogue(1, dir.Path(), why), Check::NoCatalogue);
    EXPECT_EQ(why, "the level catalogue cannot be read: LevelsConfig: unknown type 'ResourcesConfig'");
}

}  // namespace

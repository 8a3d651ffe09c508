// The level catalogue: wrapping lookups, settings, and the shipped "LevelsConfig" asset.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <unordered_set>

#include "data_test_support.h"
#include "engine/assets/asset_catalogue.h"
#include "game/data/content_extensions.h"
#include "game/data/data_content_service.h"
#include "game/data/level_template.h"
#include "game/data/levels_config.h"
#include "support/engine_fixture.h"

using namespace game::data;
using CE = ContentExtensions;

namespace {

// Checks level lookup by index, the equality, hash and text of settings, and the loading of the
// level catalogue asset. The lookup tests run templates through a LevelsConfig into a Content and
// query it with in-range, too large and negative indexes. The asset tests go through a
// DataContentService instead, and the fixture's Load turns its task into levels or an error text.
// The failing cases first point the asset catalogue at the test's data directory, so they read
// files they wrote themselves.
Content Catalogue(int count) {
    std::vector<LevelTemplate> templates;
    for (int i = 0; i < count; ++i) templates.emplace_back(Setting("Default", "Stone"), "Levels/Level.asset");
    LevelsConfig config(std::move(templates));
    Content c;
    c.SetLevels(config.GetLevels());
    return c;
}

TEST(ContentLookup, GetLevelWrapsAround) {
    const Content ten = Catalogue(10);
    // An index past the end wraps by remainder: 25 in ten levels gives 5. A negative index does
    // not count back from the end: -1, -3 and -7 all give the last level, 9, and so does the
    // lowest int.
    const std::pair<int, int> cases[] = {
        {0, 0},
        {9, 9},
        {10, 0},
        {12, 2},
        {25, 5},
        {-1, 9},
        {-3, 9},
        {-7, 9},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max() % 10},
        {std::numeric_limits<int>::min(), 9},
    };
    for (auto [index, expected] : cases) {
        auto level = CE::GetLevel(&ten, index);
        ASSERT_TRUE(level) << index;
        EXPECT_EQ(level->Index(), expected) << index;
    }
    EXPECT_EQ(CE::GetLevel(&ten, 3), ten.Levels()[3]);  // the same shared object
}

TEST(ContentLookup, NeighboursWrapAtBothEnds) {
    const Content ten = Catalogue(10);
    // The largest int, 2147483647, is level 7, so its next is 8 and its previous 6. The expected
    // next is reduced before the 1 is added, because adding first would overflow. At the lowest
    // int both neighbours are the last level, although index - 1 does not fit in an int.
    const std::tuple<int, int, int> cases[] = {
        // index, next, previous
        {9, 0, 8},
        {0, 1, 9},
        {5, 6, 4},
        {std::numeric_limits<int>::max(), (std::numeric_limits<int>::max() % 10 + 1) % 10,
         (std::numeric_limits<int>::max() - 1) % 10},
        {std::numeric_limits<int>::min(), 9, 9},
    };
    for (auto [index, next, previous] : cases) {
        EXPECT_EQ(CE::GetNextLevel(&ten, index)->Index(), next) << index;
        EXPECT_EQ(CE::GetPreviousLevel(&ten, index)->Index(), previous) << index;
    }
}

TEST(ContentLookup, NoContentOrNoLevelsGiveNone) {
    const Content empty = Catalogue(0);
    // With no levels, a remainder by the count would divide by zero, so emptiness has to be
    // handled before wrapping. The cast gives both list elements one pointer type, which the
    // braces need.
    for (const Content* c : {static_cast<const Content*>(nullptr), &empty})
        for (int index : {0, 1, -1}) {
            EXPECT_EQ(CE::GetLevel(c, index), nullptr);
            EXPECT_EQ(CE::GetNextLevel(c, index), nullptr);
            EXPECT_EQ(CE::GetPreviousLevel(c, index), nullptr);
        }
}

TEST(SettingTest, EqualityHashAndText) {
    const Setting a("Default", "Stone"), b("Default", "Stone"), upper("default", "Stone"),
        other("Default", "Ice");
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a.Equals(upper));
    EXPECT_FALSE(a.Equals(other));
    // Both pairs join to "ab", so a comparison of the joined text would wrongly find them equal.
    EXPECT_FALSE(Setting("ab", "").Equals(Setting("a", "b")));
    // The sum is done in unsigned 32-bit arithmetic, where overflow wraps; in signed int it would
    // be undefined. It is computed here rather than written as a number because std::hash differs
    // between standard libraries.
    const uint32_t expected = static_cast<uint32_t>(std::hash<std::string>{}("Default")) * 31u +
                              static_cast<uint32_t>(std::hash<std::string>{}("Stone")) + 16337u;
    EXPECT_EQ(a.GetHashCode(), static_cast<int32_t>(expected));
    // Four settings go in and b equals a, so three stay. This needs the hash and the equality to
    // agree.
    std::unordered_set<Setting> set{a, b, upper, other};
    EXPECT_EQ(set.size(), 3u);

    // The columns are the setting, its ToString text and the label of a template made from it.
    // Only when both parts are empty or whitespace is the text empty and the label "[EMPTY]"; one
    // filled part is enough to print both as they are.
    const std::tuple<Setting, const char*, const char*> texts[] = {
        {a, "Camera: Default | Walls: Stone", "Camera: Default | Walls: Stone"},
        {Setting("", "Ice"), "Camera:  | Walls: Ice", "Camera:  | Walls: Ice"},
        {Setting("Wide", " "), "Camera: Wide | Walls:  ", "Camera: Wide | Walls:  "},
        {Setting(), "", "[EMPTY]"},
        {Setting(" ", "\t"), "", "[EMPTY]"},
    };
    for (auto& [s, text, label] : texts) {
        EXPECT_EQ(s.ToString(), text);
        EXPECT_EQ(LevelTemplate(s, "").GetSettingInfo(), label);
    }
}

class LevelsConfigAsset : public testsupport::EngineTest {
protected:
    // The levels, or the failure text: the catalogue's load completes at the call.
    std::vector<std::shared_ptr<Level>> Load(DataContentService& service, std::string* error = nullptr) {
        auto task = service.Levels();
        EXPECT_TRUE(task.IsCompleted());
        try {
            return task.GetResult();
        } catch (const std::runtime_error& e) {
            // A caller that passes error expects a failure and gets its text; without it the
            // failure fails the test. Either way the result is an empty vector, so check the size
            // before indexing.
            if (error)
                *error = e.what();
            else
                ADD_FAILURE() << e.what();
            return {};
        }
    }
};

TEST_F(LevelsConfigAsset, ShippedCatalogueLoads) {
    DataContentService service;
    auto levels = Load(service);
    ASSERT_EQ(levels.size(), 40u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i]->Index(), static_cast<int>(i));
        EXPECT_FALSE(levels[i]->Setting().Camera().empty());
        EXPECT_FALSE(levels[i]->Setting().Walls().empty());
        // Asset names count from one with two digits: index 0 is Level_01 and index 39 is
        // Level_40.
        EXPECT_EQ(service.Config()->GetAssetReference(*levels[i]),
                  fmt::format("Levels/Level_{:02}.asset", i + 1));
    }
    EXPECT_EQ(levels[0]->Setting(), Setting("Default", "Stone"));
    EXPECT_NE(Load(service)[0], levels[0]);  // every call loads anew
}

TEST_F(LevelsConfigAsset, BadCataloguesFailNamingTheAsset) {
    // Each case gets one step further before it fails: finding the file, parsing it, finding the
    // type, knowing the type, reading a field. A null text means no file at all.
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "Cannot load the level catalogue: no asset at key 'LevelsConfig'"},
        {"not json", "Cannot load the level catalogue: LevelsConfig: invalid JSON"},
        {R"({"_levels":[]})", "Cannot load the level catalogue: LevelsConfig: missing \"$type\""},
        {R"({"$type":"ShopConfig","_levels":[]})",
         "Cannot load the level catalogue: LevelsConfig: unknown type 'ShopConfig'"},
        {R"({"$type":"LevelsConfig","_levels":[{"_setting":{"_camera":3}}]})",
         "Cannot load the level catalogue: LevelsConfig: _levels[0]._setting._camera: expected a string, got "
         "number 3"},
    };
    engine->Service<engine::assets::AssetCatalogue>().SetRoot(dataDir.Path());
    for (auto [text, message] : cases) {
        SCOPED_TRACE(text ? text : "no file");
        // Clears the previous case's file; removing a file that does not exist is no error.
        std::filesystem::remove(dataDir.File("LevelsConfig.json"));
        if (text) datatest::WriteText(dataDir.File("LevelsConfig.json"), text);
        DataContentService service;
        std::string error;
        EXPECT_TRUE(Load(service, &error).empty());
        // Only the start is compared, so a message may go on with details. substr cuts to what is
        // there, so a message that is too short fails the comparison instead of throwing.
        EXPECT_EQ(error.substr(0, std::string_view(message).size()), message);
        EXPECT_EQ(service.Config(), nullptr);
    }
    // A catalogue without "_levels" is valid and empty. Load gets no error pointer here, so a
    // failure could not pass for an empty result.
    datatest::WriteText(dataDir.File("LevelsConfig.json"), R"({"$type":"LevelsConfig"})");
    DataContentService empty;
    EXPECT_TRUE(Load(empty).empty());
}

}  // namespace

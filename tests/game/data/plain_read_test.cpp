// Reading the game's files straight into their records: the same records as through the document for
// every shipped level and configuration, and any text the straight reader does not take goes through the
// document with that path's own messages.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/serial/json.h"
#include "game/data/levels_config.h"
#include "game/level/level_data_asset.h"
#include "game/level/level_format_error.h"
#include "game/meta/meta_configs.h"
#include "game/play/revive_config.h"
#include "game/services/ads_config.h"
#include "tests/game/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace serial = engine::serial;
using game::level::LevelDataAsset;

// Binary mode keeps the bytes as they are on disk, without newline translation. A file that cannot
// be opened gives an empty string, not an exception.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The level as the document path reads it: its records as text and its warnings.
struct ReadLevel {
    std::string records;
    std::vector<std::string> warnings;
    // Both members take part in the comparison, so two readings match only if their warnings agree
    // in text and in order as well.
    bool operator==(const ReadLevel&) const = default;
};
ReadLevel Describe(const LevelDataAsset& asset) {
    return {asset.ToJson().dump(), asset.Warnings()};
}
// Warnings come from two places: parsing the text collects some in the context, and building the
// asset adds its own. The parse warnings go in front, since the comparison with Parse depends on
// order. Errors leave as exceptions for the caller to catch.
ReadLevel ThroughTheDocument(const std::string& text, const std::string& source) {
    serial::SerialContext ctx(source);
    const serial::Json doc = serial::ParseJson(text, ctx);
    ReadLevel out = Describe(LevelDataAsset::FromJson(doc, source));
    std::vector<std::string> parseWarnings = ctx.Warnings();
    out.warnings.insert(out.warnings.begin(), parseWarnings.begin(), parseWarnings.end());
    return out;
}

// A configuration read both ways, as the text of its records; false when the straight reader gave up.
template <class T>
bool BothWays(const std::string& text, const std::string& key, std::string& plain, std::string& viaDocument) {
    // The two readings fill separate pointers, so nothing from the straight one can leak into the
    // other. When it gives up, whatever it left in its pointer is ignored and its text is empty,
    // while the document reading still runs.
    std::shared_ptr<T> a, b;
    const bool took = serial::TryReadPlain(text, a, key);
    serial::FromJsonValue(serial::ParseJson(text, key), b, key);
    plain = took ? serial::ToJson(a) : "";
    viaDocument = serial::ToJson(b);
    return took;
}

// The types are registered before each test body, because records are found by their "$type" name
// while reading. The constructor runs once per test in the same process, so registering a type
// again has to be harmless.
class PlainRead : public testsupport::GameTest {
protected:
    PlainRead() {
        game::meta::MetaConfigs::RegisterTypes();
        game::play::ReviveConfig::RegisterType();
        serial::TypeRegistry<game::data::LevelsConfig>::Register<game::data::LevelsConfig>(
            game::data::LevelsConfig::TypeName);
    }
};

// The levels are found by walking the directory, so a new one is covered without an edit here. The
// configurations need a table, because each is read as its own C++ type.
TEST_F(PlainRead, EveryShippedLevelAndConfigurationReadsAsThroughTheDocument) {
    const fs::path root(SLIDEMAZE_TEST_ASSETS);
    std::size_t levels = 0;
    for (const auto& e : fs::directory_iterator(root / "Levels")) {
        if (e.path().extension() != ".asset") continue;
        SCOPED_TRACE(e.path().filename().string());
        const std::string text = ReadText(e.path());
        const std::optional<LevelDataAsset> plain = LevelDataAsset::ParsePlain(text, "L.asset");
        // A fatal check, because the next line dereferences the optional.
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(Describe(*plain), ThroughTheDocument(text, "L.asset"));
        ++levels;
    }
    // Without a floor on the count, an empty folder or one with other extensions would pass with
    // nothing compared.
    EXPECT_GE(levels, 40u);

    using Reader = bool (*)(const std::string&, const std::string&, std::string&, std::string&);
    // Keys are paths below the asset root and also serve as the source name in messages. Each
    // instance of BothWays has the same signature, so one loop can call them all through a plain
    // function pointer.
    const std::map<std::string, Reader> configurations = {
        {"LevelsConfig.json", &BothWays<game::data::LevelsConfig>},
        {"Config/AdsConfig.json", &BothWays<game::services::AdsConfig>},
        {"Config/BoostersPricing.json", &BothWays<game::meta::BoostersPricing>},
        {"Config/BoostersViewDataConfig.json", &BothWays<game::meta::BoostersViewDataConfig>},
        {"Config/ResourcesConfig.json", &BothWays<game::meta::ResourcesConfig>},
        {"Config/ResourcesViewDataConfig.json", &BothWays<game::meta::ResourcesViewDataConfig>},
        {"Config/ReviveConfig.json", &BothWays<game::play::ReviveConfig>},
        {"Config/ShopCatalogue.json", &BothWays<game::meta::ShopCatalogue>},
        {"Config/WheelOfLuckConfig.json", &BothWays<game::meta::WheelOfLuckConfig>},
    };
    // A configuration shipped later gets a row here.
    for (const auto& e : fs::directory_iterator(root / "Config"))
        EXPECT_TRUE(configurations.count("Config/" + e.path().filename().string())) << e.path();
    for (const auto& [file, read] : configurations) {
        SCOPED_TRACE(file);
        std::string plain, viaDocument;
        EXPECT_TRUE(read(ReadText(root / file), file, plain, viaDocument));
        EXPECT_EQ(plain, viaDocument);
        // Two readings that both came out as "null" would be equal too. Asking for more than 20
        // characters rules out such an empty match.
        EXPECT_GT(plain.size(), 20u);
    }
}

// One hero and one wall, with the given members for the wall's factory.
const std::string kWallData = R"("_data": {"$type": "WallContentData", "Style": 1})";
// The hero is record 0 and the wall record 1, which is why messages about the given members start
// with _data[1]._content[0]. The members follow "$type" inside the wall's object, so they are
// passed without braces or a leading comma.
std::string Level(const std::string& wall = "\"rotation\": 90.0, " + kWallData) {
    std::string text =
        R"({"_data": [
  {"_position": {"x": 1.0, "y": 1.0}, "_content": [{"$type": "PlayerContentFactory", "rotation": 0.0,
    "_data": {"$type": "PlayerContentData", "StartScores": 2}}]},
  {"_position": {"x": 2.0, "y": 1.0}, "_content": [{"$type": "WallsContentFactory", %}]}
]})";
    // The template holds a single '%', and it is replaced once, so a '%' in the inserted text
    // would stay as it is.
    text.replace(text.find('%'), 1, wall);
    return text;
}

// For each spelling, the straight reader either gives the document's records or declines. A row
// marked false may still be valid: 1e-42 is only left to the other path, while 3.5e38 is an error
// there.
TEST_F(PlainRead, NumbersReadAsTheDocumentReadsThem) {
    struct Case {
        const char* rotation;
        bool plain;  // whether the straight reader takes it; the records are the same either way
    };
    // Near 2^24 = 16777216 floats lie 2 apart, so 16777217 is midway between 16777216 and
    // 16777218, and the even choice is 16777216. Likewise 1.000000059604644775390625 is 1 + 2^-24,
    // midway between 1 and the next float. A double that lands on such a midpoint no longer tells
    // whether the written decimal lay slightly above or below it, so rounding twice could go the
    // wrong way.
    const Case cases[] = {
        {"0.1", true},
        {"-2.5E+2", true},
        {"1e-3", true},
        {"7", true},
        {"-0", true},
        {"16777217", true},                       // an integer the float cannot hold: rounded to even
        {"16777217.0", false},                    // exactly between two floats: the document decides
        {"3.4028234663852886e38", true},          // the largest float
        {"1.00000005960464477539062500", false},  // exactly between two floats: the document decides
        {"1.0000000596046448", false},            // the same double, written shortest
        {"1e-42", false},                         // below the normal floats
        {"3.5e38", false},                        // beyond the floats: an error
        {"1e400", false},                         // beyond the doubles: an error
        {"18446744073709551616", false},          // beyond 64 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        // The wall data goes in as an argument, so its braces are not taken for format fields.
        const std::string text = Level(fmt::format("\"rotation\": {}, {}", c.rotation, kWallData));
        const std::optional<LevelDataAsset> plain = LevelDataAsset::ParsePlain(text, "L.asset");
        EXPECT_EQ(plain.has_value(), c.plain);
        std::string error;
        try {
            // If the document path throws, the comparisons below are skipped and the handlers
            // decide whether the row was allowed to fail.
            const ReadLevel expected = ThroughTheDocument(text, "L.asset");
            if (plain) {
                EXPECT_EQ(Describe(*plain), expected);
            }
            // Parse is checked for each readable row, whether or not the straight reader took it,
            // so the switch between the two paths must not show in the result.
            EXPECT_EQ(Describe(LevelDataAsset::Parse(text, "L.asset")), expected);
        } catch (const game::level::LevelFormatError& e) {
            // An error is acceptable only where the straight reader declined. Had it accepted the
            // text, it would have produced a record that the document path rejects.
            EXPECT_FALSE(c.plain) << e.what();
        } catch (const serial::SerialError& e) {
            EXPECT_FALSE(c.plain) << e.what();
        }
    }
}

// Each text must be declined by ParsePlain, and Parse must then behave as the document path does.
// Declining is not an error in itself: the rows with a null message load without any warning.
TEST_F(PlainRead, TextItDoesNotTakeGivesTheDocumentPathsRecordsAndMessages) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;  // the error, or the one warning; null: neither
    };
    const std::string wall = "\"rotation\": 90.0, ";
    const Case cases[] = {
        {"an escape it takes", Level(wall + R"("_data": {"$type": "Wall\/ContentData"})"),
         "L.asset: _data[1]._content[0]._data: unknown type 'Wall/ContentData'"},
        {"a \\u escape", Level(wall + R"("_data": {"$type": "\u0057allContentData", "Style": 1})"), nullptr},
        {"a byte outside ASCII", Level(wall + "\"_data\": {\"$type\": \"Wall\xC3\xA9\"}"),
         "L.asset: _data[1]._content[0]._data: unknown type 'Wall\xC3\xA9'"},
        {"a repeated key", Level("\"rotation\": 0.0, " + wall + kWallData),
         "L.asset: the key \"rotation\" in _data[1]._content[0] appears twice; the last value is used"},
        {"an unknown key", Level(wall + "\"_colour\": 3, " + kWallData),
         "L.asset: ignored an unknown key: _data[1]._content[0]._colour"},
        {"\"$type\" not first",
         R"({"_data": [{"_content": [{"rotation": 90.0, "$type": "WallsContentFactory"}],
          "_position": {"x": 2.0, "y": 1.0}}]})",
         nullptr},
        {"no records", R"({"_data": []})", nullptr},
        {"no \"_data\"", R"({"data": []})", "L.asset: expected an object with \"_data\""},
        {"a wrong type", Level(R"("rotation": "90")"),
         "L.asset: _data[1]._content[0].rotation: expected a number, got a string \"90\""},
        {"out of range", Level(wall + R"("_data": {"$type": "WallContentData", "Style": 3000000000})"),
         "L.asset: _data[1]._content[0]._data.Style: number 3000000000 is out of range for int32"},
        {"an unknown type", Level(wall + R"("_data": {"$type": "Bomb"})"),
         "L.asset: _data[1]._content[0]._data: unknown type 'Bomb'"},
        {"a missing comma", Level(R"("rotation": 90.0 "_data": null)"),
         "L.asset: invalid JSON at line 4, column 108: syntax error while parsing object - unexpected string "
         "literal; expected '}'"},
        {"text after the end", Level() + " []",
         "L.asset: invalid JSON at line 5, column 4: syntax error while parsing value - unexpected '['; "
         "expected end of input"},
        {"cut short", Level().substr(0, 60),
         "L.asset: invalid JSON at line 2, column 49: syntax error while parsing object separator - "
         "unexpected end of input; expected ':'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This keeps the rows honest: if the straight reader learned to take one of these texts,
        // the row would no longer exercise the fallback.
        EXPECT_FALSE(LevelDataAsset::ParsePlain(c.text, "L.asset").has_value());
        std::string message;
        try {
            const LevelDataAsset asset = LevelDataAsset::Parse(c.text, "L.asset");
            EXPECT_EQ(Describe(asset), ThroughTheDocument(c.text, "L.asset"));
            // With at most one warning, the front one is all there is, so the single message below
            // leaves nothing unchecked.
            EXPECT_LE(asset.Warnings().size(), 1u);
            if (!asset.Warnings().empty()) message = asset.Warnings().front();
        } catch (const game::level::LevelFormatError& e) {
            message = e.what();
        }
        // A null message becomes an empty string, which is also what the variable holds when there
        // was neither error nor warning.
        EXPECT_EQ(message, c.message ? c.message : "");
    }
}

}  // namespace

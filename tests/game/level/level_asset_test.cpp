// Level assets and text maps: round trips, clear errors for bad data, and the level check on every
// shipped level and on broken ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/level/all_content_factories.h"
#include "game/level/level_check.h"
#include "game/level/level_data_asset.h"
#include "game/level/level_text_map.h"
#include "tests/game/support/game_fixture.h"

using namespace game::level;
namespace fs = std::filesystem;

namespace {

// Takes levels in both their forms, JSON asset and text map, and compares them through ToJson(),
// so that a difference in the saved data shows up. Text is parsed into a LevelDataAsset, which
// LevelCheck then examines. Malformed input is thrown as a LevelFormatError, while the check
// returns its findings as a list of strings, empty for a sound level. The cases go from the
// shipped files through round trips and bad input to layouts that parse but cannot be played.
const fs::path kLevels = fs::path(SLIDEMAZE_TEST_ASSETS) / "Levels";

// The format's types come with the game's installation.
class ShippedLevels : public testsupport::GameTest {};
class LevelText : public testsupport::GameTest {};
class LevelAsset : public testsupport::GameTest {};
class LevelCheckRules : public testsupport::GameTest {};

std::string ReadText(const fs::path& p) {
    // Binary mode hands the parser the bytes as they are in the file, line ends included. A file
    // that does not open would give an empty string, so the caller asserts first that it exists.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(ShippedLevels, EveryLevelPassesTheCheckAndMatchesItsTextMap) {
    int count = 0;
    // Levels are numbered from 01 without gaps, and the first missing number ends the loop.
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Level_%02d", n);
        const fs::path asset = kLevels / (std::string(name) + ".asset");
        if (!fs::exists(asset)) break;
        SCOPED_TRACE(name);
        ++count;
        EXPECT_EQ(LevelCheck::CheckFile(asset.string()), std::vector<std::string>{});
        const fs::path map = kLevels / "src" / (std::string(name) + ".txt");
        ASSERT_TRUE(fs::exists(map));
        LevelDataAsset fromMap = LevelTextMap::Parse(ReadText(map), map.string());
        // Compares the asset with what its map builds now, so an edit to only one of the two files
        // fails here.
        EXPECT_EQ(fromMap.ToJson(), LevelDataAsset::LoadFile(asset.string()).ToJson())
            << "run levelmap build-all";
    }
    // Without a lower limit a wrong folder path would end the loop at once and pass with nothing
    // checked.
    EXPECT_GE(count, 5);
    // Nothing else lies in the folder unchecked.
    int assets = 0;
    // Catches a file behind a gap: with levels 01, 02 and 04 the loop counts 2 but the folder
    // holds 3. Only the top folder is walked, so the maps under src do not count.
    for (auto& e : fs::directory_iterator(kLevels)) assets += e.path().extension() == ".asset";
    EXPECT_EQ(assets, count);
}

TEST_F(LevelText, RenderAndParseRoundTrip) {
    // The last row of the map is y = 0, so "at 0 0" means the P in the bottom left corner and "at
    // 2 1" the W in the middle row. The lines after "end" carry what a single character cannot:
    // field values, a second content in a cell and the pairing of portals.
    const std::string text = R"(map
=S^v~TMRE
12W.XCm..
P#F$kc*bo
end
at 0 0 rotation=90 _data.StartScores=5
also 3 0 *
at 2 1 _data._direction=1 _data.Speed=2.5
at 6 1 _data._stayTime=3
pair 2 1
)";
    LevelDataAsset asset = LevelTextMap::Parse(text, "mixed");
    const std::string rendered = LevelTextMap::Render(asset);
    // The data of the two parses is compared, not the two texts, so the renderer is free to order
    // or space its lines differently from the source.
    LevelDataAsset again = LevelTextMap::Parse(rendered, "rendered");
    EXPECT_EQ(again.ToJson(), asset.ToJson()) << rendered;
    // Fields a character cannot say are kept.
    auto hero = std::dynamic_pointer_cast<PlayerContentFactory>(again.Data()[0].Content()[0]);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->Rotation(), 90);
    EXPECT_EQ(hero->TypedData()->StartScores, 5);
    EXPECT_NE(rendered.find("pair 2 1"), std::string::npos);
}

TEST_F(LevelText, ErrorsNameTheSourceAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"map\nP?F\nend\n", "m.txt:2: unknown character '?'"},
        {"map\nPF\n", "m.txt: map without 'end'"},
        {"origin 0 0\n", "m.txt: no map"},
        {"map\nPF\nend\nat 0 0 _data.Nothing=1\n", "m.txt:4: no field '_data.Nothing'"},
        {"map\nPF\nend\nat 0 0 _data.StartScores=x\n",
         "m.txt:4: _data.StartScores: expected an integer, got a string \"x\""},
        {"map\nPF\nend\nat 5 0 rotation=1\n", "m.txt:4: the cell is empty on the map"},
        {"map\nP1F\nend\npair 1 2\n", "m.txt:4: pair names no two portals on the map"},
        {"origin 63 0\nmap\nPF\nend\n", "m.txt:3: cell (64, 0) is off the grid"},
        {"map\nPF\nend\nbogus\n", "m.txt:4: unknown line 'bogus'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            LevelTextMap::Parse(c.text, "m.txt");
            // Reached only if the bad text was accepted. ADD_FAILURE records that and lets the
            // remaining cases run.
            ADD_FAILURE() << "no error";
        } catch (const LevelFormatError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST_F(LevelAsset, BadDataGivesAClearErrorNamingTheFile) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Errors give the path into the JSON, with entries counted from 0. A type that exists but
    // belongs elsewhere is told apart from an unknown one: PlayerContentData "does not fit" a
    // wall's data, BombFactory is "unknown". The two large numbers both exceed the int32 limit of
    // 2147483647, one written as a float and one as an integer, so both ways of reading a number
    // are covered.
    const Case cases[] = {
        {"{",
         "L.asset: invalid JSON at line 1, column 2: syntax error while parsing object key - unexpected end "
         "of "
         "input; expected string literal"},
        {"[]", "L.asset: expected an object with \"_data\""},
        {R"({"_data": 3})", "L.asset: _data: expected an array, got number 3"},
        {R"({"_data": [{"_position": {"x": "a", "y": 0}, "_content": []}]})",
         "L.asset: _data[0]._position.x: expected a number, got a string \"a\""},
        {R"({"_data": [{"_position": {"x": 0, "y": 0}, "_content": [{"rotation": 0}]}]})",
         "L.asset: _data[0]._content[0]: missing \"$type\""},
        {R"({"_data": [{"_position": {"x": 0, "y": 0}, "_content": [{"$type": "BombFactory"}]}]})",
         "L.asset: _data[0]._content[0]: unknown type 'BombFactory'"},
        {R"({"_data": [{"_position": {"x": 0, "y": 0}, "_content": [{"$type": "WallContentData"}]}]})",
         "L.asset: _data[0]._content[0]: unknown type 'WallContentData'"},
        {R"({"_data": [{"_position": {"x": 0, "y": 0}, "_content": [{"$type": "WallsContentFactory", "_data": {"$type": "PlayerContentData"}}]}]})",
         "L.asset: _data[0]._content[0]._data: type 'PlayerContentData' does not fit this field"},
        {R"({"_data": [{"_position": {"x": 0, "y": 0}, "_content": [{"$type": "SpikesContentFactory", "_mode": 1e12}]}]})",
         "L.asset: _data[0]._content[0]._mode: number 1000000000000.0 is out of range for int32"},
        {R"({"_data": [{"_position": {"x": 0, "y": 0}, "_content": [{"$type": "SpikesContentFactory", "_mode": 99999999999}]}]})",
         "L.asset: _data[0]._content[0]._mode: number 99999999999 is out of range for int32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            LevelDataAsset::Parse(c.json, "L.asset");
            ADD_FAILURE() << "no error";
        } catch (const LevelFormatError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
    // A file that cannot be read is one more finding in the list, not an exception, so a run over
    // many files can go on.
    EXPECT_EQ(LevelCheck::CheckFile("/nonexistent/Level_99.asset"),
              std::vector<std::string>{"/nonexistent/Level_99.asset: cannot be read"});
}

TEST_F(LevelCheckRules, BrokenLevelsAreReported) {
    struct Case {
        const char* name;
        const char* row;      // the one open row
        const char* problem;  // a part of the one expected problem; null: sound
    };
    // Each map is walled in, so that no slide leaves it.
    const Case cases[] = {
        {"sound", "#P..F#", nullptr},
        {"no hero", "#...F#", "0 heroes"},
        {"two finishes", "#P.FF#", "2 finishes"},
        {"walled in", "#P#F#", "cannot be reached"},
        {"finish passed on the way counts", "#PF..#", nullptr},
        {"enemy in the way", "#P.E.F#", "cannot be reached"},
        {"portal in the way is not followed", "#P12F#", "cannot be reached"},
        {"stopping against spikes is unsafe", "#P.^F#", "cannot be reached"},
        {"a moving block's lines are unsafe", "#P.M.F#", "cannot be reached"},
        {"a shooter wall's line is unsafe", "#P..FT#", "cannot be reached"},
        {"a mover behind a wall is not in the way", "#P..F#M.#", nullptr},
        {"secret walls are passed", "#P.S.F#", nullptr},
        {"half spikes are passed but unsafe", "#P.v.F#", "cannot be reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The border is as long as the open row, six '#' for "#P..F#", and closes the map above
        // and below.
        const std::string border(std::string(c.row).size(), '#');
        std::string text = "map\n" + border + "\n" + c.row + "\n" + border + "\nend\n";
        // The pair line is added only for rows with portals, because naming a pair that is not on
        // the map is itself a parse error.
        if (std::string(c.row).find('1') != std::string::npos) text += "pair 1 2\n";
        auto problems = LevelCheck::Check(LevelTextMap::Parse(text, c.name), c.name);
        if (!c.problem) {
            // The message is evaluated only when the expectation fails, and then the list has an
            // entry, so front() is not called on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            // Exactly one problem: a single broken rule must not bring further reports with it.
            // The list may be empty when this fails, hence the test before reading its first
            // entry.
            ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        }
    }

    // This map has no walls around it, so other problems may follow; only the first is compared.
    auto unpaired = LevelCheck::Check(LevelTextMap::Parse("map\nP1.F\nend\n", "u"), "u");
    ASSERT_FALSE(unpaired.empty());
    EXPECT_EQ(unpaired[0], "u: portal 1 at (1, 0) is named by neither end of its pair");

    // Entries off the corners, out of order or repeated, and two of a kind in one cell.
    auto entry = [](float x, float y, std::vector<std::shared_ptr<BaseContentFactory<>>> content) {
        return LevelDataAsset::DataPair({x, y}, std::move(content));
    };
    auto wall = [] { return std::make_shared<WallsContentFactory>(); };
    // Built by hand to get entries out of place. Counted from 0, entry 2 at (1, 0) comes after (2,
    // 0), entry 3 lies at x = 3.5, between two corners, and entry 4 repeats (1, 0). Entry 1 holds
    // two walls in one cell.
    LevelDataAsset bad({entry(0, 0, {std::make_shared<PlayerContentFactory>()}),
                        entry(2, 0, {wall(), wall()}),
                        entry(1, 0, {std::make_shared<FinishContentFactory>()}), entry(3.5f, 0, {wall()}),
                        entry(1, 0, {wall()})});
    auto problems = LevelCheck::Check(bad, "bad");
    // The findings are joined and searched, so neither their order nor additional ones about this
    // level matter.
    std::string all;
    for (auto& p : problems) all += p + "\n";
    EXPECT_NE(all.find("bad: cell (2, 0) holds two factories of one kind"), std::string::npos) << all;
    EXPECT_NE(all.find("bad: entry 2 at (1, 0) is out of grid order or repeated"), std::string::npos) << all;
    EXPECT_NE(all.find("bad: entry 3 at (3.50, 0.00) is not on a cell corner"), std::string::npos) << all;
    EXPECT_NE(all.find("bad: entry 4 at (1, 0) is out of grid order or repeated"), std::string::npos) << all;
}

}  // namespace

// Level data that loses content or asks too much: records the build drops, levels without a hero or a
// finish, records far off the grid in the text map tools, and the portal pairing's messages.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/all_content_factories.h"
#include "game/level/level_build.h"
#include "game/level/level_text_map.h"
#include "game/level/portals/portal_content.h"
#include "game/level/portals/portals_registry.h"
#include "level_fixture.h"

using namespace game::level;

namespace {

// An asset whose records sit at the given corners, each holding one wall (the hero and the finish where
// asked), as its JSON text.
std::string AssetText(const std::vector<std::pair<std::string, std::string>>& records) {
    std::vector<std::string> out;
    // The position arrives as finished JSON and goes in as it is; the doubled braces are fmt's
    // escape for a literal brace. Only the type name is written for the content, so a factory gets
    // no other field from this text.
    for (auto& [position, content] : records)
        out.push_back(fmt::format(R"({{"_position":{},"_content":[{{"$type":"{}"}}]}})", position, content));
    return fmt::format(R"({{"_data":[{}]}})", fmt::join(out, ","));
}

// The corner is given in doubles so that cases can ask for 1.5, which lies between cells, and for
// 2147483648, one past the largest 32-bit int.
std::string At(double x, double y) {
    return fmt::format(R"({{"x":{},"y":{}}})", x, y);
}

class LevelBadInput : public leveltest::LevelTest {};

// Grid order is row by row, and by column within a row, so (1, 0), (0, 1), (63, 63) is in order.
// Placement does not go back: in the "out of order" case records 0 and 1 are placed, record 2 asks
// for a cell already passed, and records 3 and 4 are lost with it although their cells lie further
// on. Indices in the warnings count from 0, which gives 2 placed and 3 of 5 dropped.
TEST_F(LevelBadInput, TheFirstRecordThatMatchesNoLaterCellEndsPlacementWithOneWarning) {
    const char* wall = "WallsContentFactory";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> records;
        std::size_t placed;
        const char* warning;  // null: none
    };
    const Case cases[] = {
        {"in order", {{At(1, 0), wall}, {At(0, 1), wall}, {At(63, 63), wall}}, 3, nullptr},
        {"out of order",
         {{At(1, 0), wall}, {At(2, 0), wall}, {At(1, 0), wall}, {At(3, 0), wall}, {At(4, 0), wall}},
         2,
         "L.asset: record 2 at (1, 0) is out of grid order, so it and the 2 record(s) after it are not "
         "placed "
         "(3 of 5 dropped)"},
        {"a cell twice",
         {{At(1, 0), wall}, {At(1, 0), wall}},
         1,
         "L.asset: record 1 at (1, 0) is a second record of its cell, so it and the 0 record(s) after it are "
         "not "
         "placed (1 of 2 dropped)"},
        {"far off the grid",
         {{At(1, 0), wall}, {At(5, 2147483648.0), wall}, {At(6, 5), wall}},
         1,
         "L.asset: record 1 at (5, 2147483648) is off the grid, so it and the 1 record(s) after it are not "
         "placed "
         "(2 of 3 dropped)"},
        {"between corners",
         {{At(1.5, 0), wall}},
         0,
         "L.asset: record 0 at (1.5, 0) is off the grid, so it and the 0 record(s) after it are not placed "
         "(1 "
         "of 1 dropped)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelDataAsset asset = LevelDataAsset::Parse(AssetText(c.records), "L.asset");
        EXPECT_EQ(asset.Placed().placed, c.placed);
        // Comparing the whole list also fails on a second warning: one stop gives one message,
        // however many records it drops.
        EXPECT_EQ(asset.Warnings(),
                  c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});

        // The build places exactly those records.
        LevelBehaviour* level = MakeLevel();
        Await(LevelBuild::CreateContent(*level, asset));
        std::size_t filled = 0;
        // Filled cells can stand for placed records only because each record here holds one wall
        // and no two placed records share a cell.
        for (CellBehaviour* cell : *level->Grid()) filled += cell->Content().empty() ? 0 : 1;
        EXPECT_EQ(filled, c.placed);
        // The destruction is completed by a later frame, so one is run before the next case builds
        // its level.
        engine::Object::Destroy(&level->GetGameObject());
        Frames(1);
    }
}

TEST_F(LevelBadInput, ALevelNeedsAPlacedHeroAndAPlacedFinishToBePlayed) {
    const char* hero = "PlayerContentFactory";
    const char* finish = "FinishContentFactory";
    const char* wall = "WallsContentFactory";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> records;
        const char* problem;
    };
    // In the last case the wall at (9, 9) is placed first, so the hero at (1, 1) lies behind it
    // and is dropped together with the finish that follows. Both are in the asset, and the words
    // "among the placed records" tell this apart from a level that holds neither.
    const Case cases[] = {
        {"both", {{At(1, 1), hero}, {At(5, 1), finish}}, ""},
        {"no hero", {{At(1, 1), wall}, {At(5, 1), finish}}, "the level has no hero"},
        {"neither", {{At(1, 1), wall}}, "the level has no hero and no finish"},
        {"the hero's record dropped",
         {{At(9, 9), wall}, {At(1, 1), hero}, {At(5, 1), finish}},
         "the level has no hero among the placed records and no finish among the placed records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LevelDataAsset::Parse(AssetText(c.records), "L.asset").PlayProblem(), c.problem);
    }
}

TEST_F(LevelBadInput, TextMapRecordsOffTheGridAreRefusedWithTheirIndex) {
    // Rendering walked the records' bounding box: a record at row 2^31 took minutes.
    const LevelDataAsset far = LevelDataAsset::Parse(
        AssetText({{At(1, 0), "WallsContentFactory"}, {At(0, 2147483648.0), "WallsContentFactory"}}),
        "far.asset");
    try {
        // Parsing has accepted the far record; it is Render that refuses it, by throwing, where
        // placement would drop it with a warning.
        LevelTextMap::Render(far);
        ADD_FAILURE() << "rendered";
    } catch (const LevelFormatError& e) {
        EXPECT_STREQ(e.what(), "record 1 at (0, 2147483648) is outside the 64 x 64 grid");
    }

    struct Case {
        const char* text;
        const char* error;
    };
    // The faulty line is the fourth each time, after "map", one row and "end". Columns and rows
    // run from 0 to 63, so 70 and -1 both fall outside. In the last case the long word has no
    // equals sign, and the message quotes only its beginning, followed by dots.
    const Case cases[] = {
        {"map\n#P.F#\nend\nat 70 0 rotation=90\n", "m.txt:4: cell (70, 0) is off the grid"},
        {"map\n#P.F#\nend\nalso 3 -1 #\n", "m.txt:4: cell (3, -1) is off the grid"},
        {"map\n#P.F#\nend\nat 0 0 rotation=90 "
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n",
         "m.txt:4: expected field=value, got 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            LevelTextMap::Parse(c.text, "m.txt");
            ADD_FAILURE() << "accepted";
        } catch (const LevelFormatError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST_F(LevelBadInput, TheToolsParseGivesLineAndColumn) {
    try {
        LevelDataAsset::Parse("{\"_data\": [\n  {\"_position\": }\n]}", "Level_09.asset");
        ADD_FAILURE() << "accepted";
    } catch (const LevelFormatError& e) {
        // Line and column count from 1. On the second line two spaces come first, the brace is
        // column 3, the quoted key fills columns 4 to 14, the colon is 15 and a space 16, so the
        // unexpected brace is column 17.
        EXPECT_STREQ(e.what(),
                     "Level_09.asset: invalid JSON at line 2, column 17: syntax error while parsing value - "
                     "unexpected '}'; expected '[', '{', or a literal");
    }
}

TEST_F(LevelBadInput, APortalItsPairDoesNotNameSaysWhereAndWhichIds) {
    // The registry is static and outlives any one level, so it is emptied here for the count below
    // to start from zero, and again at the end to leave nothing to other tests.
    PortalsRegistry::Clear();
    LevelBehaviour* level = MakeLevel();
    auto factory = std::make_shared<PortalContentFactory>();
    factory->SetID("7");
    factory->TypedData()->SetFirstID("1");
    factory->TypedData()->SetSecondID("2");
    Put(*level, 3, 4, factory);
    ASSERT_TRUE(factory->Item());
    try {
        // Put only adds and creates the portal, so the test registers it itself and sees the
        // exception directly, without a level build in between.
        PortalsRegistry::Add(*factory->Item());
        ADD_FAILURE() << "registered";
    } catch (const std::exception& e) {
        // Cell names give the row first: column 3, row 4 is Cell[4][3].
        EXPECT_STREQ(
            e.what(),
            "Wrong portal ID! The portal '7' in Cell[4][3] is neither end of its pair ('1' and '2')");
    }
    // A refused portal must leave no entry behind.
    EXPECT_EQ(PortalsRegistry::Count(), 0u);
    PortalsRegistry::Clear();
}

}  // namespace

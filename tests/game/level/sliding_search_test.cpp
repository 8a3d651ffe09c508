// The slide search: axis choice, ends of the grid, walls, lazy blocking by moving blocks.
#include "game/level/sliding_search.h"

#include <gtest/gtest.h>

#include <set>

#include "game/level/all_content_factories.h"
#include "level_fixture.h"

using namespace game::level;
using engine::Vector2;
using engine::Vector2Int;

namespace {

// One row of the table below: a start, a direction and the blocked cells go in, and both the
// passed cells and the resting cell are checked. An empty start is a slide with no cell to begin
// from, as in the last three cases.
struct SlideCase {
    const char* name;
    std::optional<Vector2Int> from;
    Vector2 direction;
    // Column and row pairs, because std::set needs an ordering and std::pair brings one.
    std::set<std::pair<int, int>> walls;
    std::vector<Vector2Int> cells;  // the passed cells, in order
    std::optional<Vector2Int> target;
};

// Both ends are included and the order follows the slide, so RowRun(2, 0, 7) gives (2, 7), (1, 7),
// (0, 7). Equal ends give one cell, so a run is never empty; cases that pass nothing write {}
// instead.
std::vector<Vector2Int> RowRun(int fromCol, int toCol, int row) {
    std::vector<Vector2Int> out;
    for (int x = fromCol; fromCol <= toCol ? x <= toCol : x >= toCol; x += fromCol <= toCol ? 1 : -1)
        out.push_back({x, row});
    return out;
}
// The fixed coordinate comes last here too: Column(1, 0, 5) is (5, 1), then (5, 0).
std::vector<Vector2Int> Column(int fromRow, int toRow, int col) {
    std::vector<Vector2Int> out;
    for (int y = fromRow; fromRow <= toRow ? y <= toRow : y >= toRow; y += fromRow <= toRow ? 1 : -1)
        out.push_back({col, y});
    return out;
}

// The expected target is the last passed cell, the start when nothing was passed, and nullopt when
// there is no start either. The ends of the grid differ by axis: sliding outward from an edge
// column passes that same cell unless it is blocked, while sliding outward from an edge row passes
// nothing.
TEST(SlidingSearch, Table) {
    const SlideCase cases[] = {
        {"(1,1) runs up the column", Vector2Int{5, 60}, {1, 1}, {}, Column(61, 63, 5), Vector2Int{5, 63}},
        {"(0,0) runs down the column", Vector2Int{5, 2}, {0, 0}, {}, Column(1, 0, 5), Vector2Int{5, 0}},
        {"(-0.9,0.5) runs left along the row",
         Vector2Int{3, 7},
         {-0.9f, 0.5f},
         {},
         RowRun(2, 0, 7),
         Vector2Int{0, 7}},
        {"wall at column 9 stops a right slide at 8",
         Vector2Int{5, 3},
         {1, 0},
         {{9, 3}},
         RowRun(6, 8, 3),
         Vector2Int{8, 3}},
        {"blocked neighbour: nothing passed", Vector2Int{5, 3}, {0, 1}, {{5, 4}}, {}, Vector2Int{5, 3}},
        {"walls off the line do not matter",
         Vector2Int{5, 3},
         {0, -1},
         {{4, 1}, {6, 0}},
         Column(2, 0, 5),
         Vector2Int{5, 0}},
        {"column 63 right yields itself", Vector2Int{63, 3}, {1, 0}, {}, {{63, 3}}, Vector2Int{63, 3}},
        {"column 0 left yields itself", Vector2Int{0, 3}, {-1, 0}, {}, {{0, 3}}, Vector2Int{0, 3}},
        {"column 63 right, itself blocked", Vector2Int{63, 3}, {1, 0}, {{63, 3}}, {}, Vector2Int{63, 3}},
        {"row 63 up yields nothing", Vector2Int{7, 63}, {0, 1}, {}, {}, Vector2Int{7, 63}},
        {"row 0 down yields nothing", Vector2Int{7, 0}, {0, -1}, {}, {}, Vector2Int{7, 0}},
        {"no row: right walks row 0", std::nullopt, {1, 0}, {{3, 0}}, RowRun(0, 2, 0), Vector2Int{2, 0}},
        {"no row: left is column 0 only", std::nullopt, {-1, 0}, {}, {{0, 0}}, Vector2Int{0, 0}},
        {"no row: the column search is empty", std::nullopt, {0, 1}, {}, {}, std::nullopt},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto blocked = [&](Vector2Int v) { return c.walls.count({v.x, v.y}) != 0; };
        EXPECT_EQ(SlidingSearch::Cells(GridBehaviour::SIZE, c.from, c.direction, blocked), c.cells);
        EXPECT_EQ(SlidingSearch::Target(GridBehaviour::SIZE, c.from, c.direction, blocked), c.target);
    }
}

// The first flag is true for a slide along the row, which needs |x| strictly greater than |y|; a
// tie such as (1, 1) goes to the column. The second is true when the chosen component is above
// zero, so (0.2, -0.1) gives {true, true} and (0, 0) runs down the column.
TEST(SlidingSearch, AxisChoice) {
    using A = SlidingSearch::Axis;
    EXPECT_EQ(SlidingSearch::ChooseAxis({1, 1}), (A{false, true}));
    EXPECT_EQ(SlidingSearch::ChooseAxis({0, 0}), (A{false, false}));
    EXPECT_EQ(SlidingSearch::ChooseAxis({-0.9f, 0.5f}), (A{true, false}));
    EXPECT_EQ(SlidingSearch::ChooseAxis({0.2f, -0.1f}), (A{true, true}));
    EXPECT_EQ(SlidingSearch::ChooseAxis({-1, -1}), (A{false, false}));
}

class GridSlideTest : public leveltest::LevelTest {};

TEST_F(GridSlideTest, GridAnswersWithItsCellsAndWalls) {
    auto* level = MakeLevel();
    GridBehaviour& grid = *level->Grid();
    Put(*level, 9, 3, std::make_shared<WallsContentFactory>());
    Put(*level, 7, 3, std::make_shared<StarLevelCollectablesFactory>());  // passed like an empty cell
    std::vector<CellBehaviour*> cells = grid.GetTargetCells(*Cell(*level, 5, 3), {1, 0}).ToVector();
    EXPECT_EQ(cells,
              (std::vector<CellBehaviour*>{Cell(*level, 6, 3), Cell(*level, 7, 3), Cell(*level, 8, 3)}));
    EXPECT_EQ(grid.GetTargetCell(*Cell(*level, 5, 3), {1, 0}), Cell(*level, 8, 3));
    EXPECT_EQ(grid.GetTargetCell(*Cell(*level, 8, 3), {1, 0}), Cell(*level, 8, 3));
    EXPECT_EQ(grid.GetTargetCell(*Cell(*level, 5, 63), {0, 1}), Cell(*level, 5, 63));
    // Up column 9 from row 0 the search passes rows 1 and 2, then meets the wall in row 3.
    EXPECT_EQ(grid.FindInColumns(*Cell(*level, 9, 0), true).ToVector().size(), 2u);
}

TEST_F(GridSlideTest, MovingBlockBlocksACellOnlyWhileCloserThanPointSeven) {
    auto* level = MakeLevel();
    GridBehaviour& grid = *level->Grid();
    auto own = Put(*level, 10, 3, std::make_shared<MovingBlockFactory>());
    auto* block = own->Item();
    ASSERT_NE(block, nullptr);
    CellBehaviour* pathCell = Cell(*level, 8, 0);
    // This factory is given the block already made for (10, 3), so (8, 0) is tied to the same
    // block and its blocking can follow wherever the block is moved.
    pathCell->Add(std::make_shared<MovingBlockFactory>(*block, *pathCell));
    // Row 0: 0.5 + 0.7 in single precision lies at least 0.7 from the centre.
    const engine::Vector3 centre = pathCell->Position();

    struct Case {
        float offset;
        bool blocks;
    };
    for (Case c : {Case{0.0f, true}, Case{0.69f, true}, Case{0.7f, false}, Case{2.0f, false}}) {
        SCOPED_TRACE(c.offset);
        block->GetTransform().SetPosition(centre + engine::Vector3(0, c.offset, 0));
        EXPECT_EQ(pathCell->IsBlocked(), c.blocks);
        // With (8, 0) blocked the slide from column 5 rests at 7; otherwise nothing else stands in
        // row 0 and it runs to the last column, 63.
        EXPECT_EQ(grid.GetTargetCell(*Cell(*level, 5, 0), {1, 0}),
                  c.blocks ? Cell(*level, 7, 0) : Cell(*level, 63, 0));
    }

    // The walk is lazy: a block that moves onto the line after the walk began still stops it.
    block->GetTransform().SetPosition({30, 30, 0});
    auto walk = grid.GetTargetCells(*Cell(*level, 5, 0), {1, 0});
    auto it = walk.begin();
    EXPECT_EQ(*it, Cell(*level, 6, 0));
    // The iterator stands on (6, 0) when the block returns to (8, 0). Column 7 is still handed out
    // and the next step ends the walk; a list gathered up front would have run on to column 63.
    block->GetTransform().SetPosition(centre);
    ++it;
    EXPECT_EQ(*it, Cell(*level, 7, 0));
    ++it;
    EXPECT_EQ(it, walk.end());
}

}  // namespace

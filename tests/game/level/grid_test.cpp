// The grid and its cells: layout, lookups, adding, blocking and lazy walks.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "game/level/all_content_factories.h"
#include "level_fixture.h"

using namespace game::level;

namespace {

// Checks the grid from its layout up: cells in row order, lookup by point, content added to and
// removed from cells, blocking, and walks over content. Put gives a cell a factory together with
// its object, while a bare Add only files the factory, and several cases rest on that difference.
// Blocking and object lookup go by the objects, Contains and Get by the factories.
class GridTest : public leveltest::LevelTest {};

TEST_F(GridTest, FourThousandNinetySixCellsNamedPlacedAndEnumeratedRowByRow) {
    auto* level = MakeLevel();
    GridBehaviour& grid = *level->Grid();
    ASSERT_EQ(grid.CellCount(), 4096u);
    ASSERT_EQ(grid.Rows().size(), 64u);
    int index = 0;
    for (CellBehaviour* cell : grid) {
        // Rows are the outer order: index 133 gives x = 5 and y = 2, so that cell is named
        // Cell[2][5], with the row first, and is centred on (5.5, 2.5).
        const int x = index % 64, y = index / 64;
        ASSERT_EQ(cell, grid.Rows()[static_cast<size_t>(y)][x]);
        ASSERT_EQ(cell->GetGameObject().Name(), fmt::format("Cell[{}][{}]", y, x));
        ASSERT_EQ(cell->Position(), engine::Vector3(x + 0.5f, y + 0.5f, 0));
        ASSERT_EQ(cell->Rect(), engine::Rect(static_cast<float>(x), static_cast<float>(y), 1, 1));
        ASSERT_EQ(&cell->GetTransform().Parent()->GetGameObject(), &grid.GetGameObject());
        ++index;
    }
    EXPECT_EQ(grid.GetGameObject().Name(), "Grid");
    EXPECT_EQ(grid.Size(), engine::Vector2Int(64, 64));
    EXPECT_NE(grid.SecretMeshGenerator(), nullptr);
}

TEST_F(GridTest, CellByPositionIncludesLowerLeftEdgesOnly) {
    auto* level = MakeLevel();
    GridBehaviour& grid = *level->Grid();
    struct Case {
        engine::Vector2 point;
        const char* cell;  // null: none
    };
    // Cells are half-open: x = 10.999 still falls in column 10, 11 belongs to column 11, and 64
    // lies past the last column. NaN in either coordinate has to give no cell rather than some
    // arbitrary index.
    const Case cases[] = {
        {{0, 0}, "Cell[0][0]"},      {{63.999f, 63.999f}, "Cell[63][63]"},
        {{10, 3}, "Cell[3][10]"},    {{10.999f, 3.5f}, "Cell[3][10]"},
        {{11, 3.5f}, "Cell[3][11]"}, {{64, 10}, nullptr},
        {{-0.001f, 5}, nullptr},     {{5, 64}, nullptr},
        {{NAN, 5}, nullptr},         {{5, NAN}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.ToString());
        CellBehaviour* cell = grid.GetCellByPosition(c.point);
        if (!c.cell)
            EXPECT_EQ(cell, nullptr);
        else {
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->GetGameObject().Name(), c.cell);
        }
    }
}

TEST_F(GridTest, ExistingGridIsKeptAndCoverFailureNamesTheAddress) {
    auto* level = MakeLevel();
    GridBehaviour* grid = level->Grid();
    // Asking again on a level that has its grid must not build a second one; the same pointer and
    // the unchanged count show it.
    Await(level->CreateGrid());
    EXPECT_EQ(level->Grid(), grid);
    EXPECT_EQ(grid->CellCount(), 4096u);

    // The template registered here lists no components, so making the grid from it fails. The
    // error has to carry the address, or nobody could tell which template is at fault.
    Template<>("LevelObjects/Walls/MeshGenerator.tpl");
    // A fresh level is needed, because the first one already has a grid and would simply keep it.
    auto* other = engine::GameObject::Create("Other")->AddComponent<LevelBehaviour>();
    try {
        Await(other->CreateGrid());
        FAIL() << "no error";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("LevelObjects/Walls/MeshGenerator.tpl"), std::string::npos);
    }
}

TEST_F(GridTest, CellsRefuseASecondFactoryOfOneKindAndBlockThroughLiveObjects) {
    auto* level = MakeLevel();
    CellBehaviour* cell = Cell(*level, 2, 2);
    EXPECT_FALSE(cell->IsBlocked());
    auto wall = Put(*level, 2, 2, std::make_shared<WallsContentFactory>());
    // This is a different instance of the same kind. Kinds are compared by type, so it is refused
    // and the count stays at 1, while the secret wall below is a new kind and is taken.
    cell->Add(std::make_shared<WallsContentFactory>());
    EXPECT_EQ(cell->Content().size(), 1u);
    cell->Add(std::make_shared<SecretWallFactory>());
    EXPECT_EQ(cell->Content().size(), 2u);
    EXPECT_TRUE(cell->Contains(typeid(WallsContentFactory)));
    EXPECT_FALSE(cell->Contains(typeid(FinishContentFactory)));
    EXPECT_TRUE(cell->IsBlocked());
    // The wall's factory stays in the cell, but its object goes. The secret wall was only filed
    // with Add and has no object either, so nothing is left to block.
    engine::Object::Destroy(&wall->CurrentObject()->GetGameObject());
    Frames(1);
    EXPECT_FALSE(cell->IsBlocked());

    // GetObject skips a factory that has no object.
    EXPECT_EQ(cell->GetObject<IWall>(), nullptr);
    // Put on a cell that already holds two factories without objects: the lookup has to pass over
    // those and still find the finish.
    auto finish = std::make_shared<FinishContentFactory>();
    Put(*level, 2, 2, finish);
    EXPECT_EQ(cell->GetObject<FinishContent>(), finish->CurrentObject());
    cell->Remove<FinishContentFactory>();
    EXPECT_EQ(cell->Get<FinishContentFactory>(), nullptr);
    EXPECT_TRUE(cell->Contains<SecretWallFactory>());
}

TEST_F(GridTest, StartIsTheFirstHeroInEnumerationOrder) {
    auto* level = MakeLevel();
    EXPECT_EQ(level->Grid()->Start(), nullptr);
    Put(*level, 1, 5, std::make_shared<PlayerContentFactory>());
    Put(*level, 9, 4, std::make_shared<PlayerContentFactory>());
    // The hero put second is found first, because the order is by cell and not by time of adding:
    // (9, 4) has index 4 * 64 + 9 = 265, (1, 5) has 5 * 64 + 1 = 321.
    EXPECT_EQ(level->Grid()->Start(), Cell(*level, 9, 4));
    EXPECT_EQ(level->Grid()->Finish(), nullptr);
}

TEST_F(GridTest, ChangingACellDuringItsLazyWalkEndsWithAnError) {
    auto* level = MakeLevel();
    CellBehaviour* cell = Cell(*level, 0, 0);
    Put(*level, 0, 0, std::make_shared<StarLevelCollectablesFactory>());
    Put(*level, 0, 0, std::make_shared<CoinsFactory>());
    int seen = 0;
    for (auto f : cell->GetFactories<BaseContentFactory<>>()) {
        (void)f;
        ++seen;
    }
    EXPECT_EQ(seen, 2);
    EXPECT_THROW(
        {
            for (auto f : cell->GetFactories<BaseContentFactory<>>()) {
                (void)f;
                // The keys are a kind the cell does not hold yet, so the Add really changes the
                // content, and the walk must throw when it goes on instead of reading a changed
                // list.
                cell->Add(std::make_shared<KeysFactory>());
            }
        },
        ContentChangedDuringWalk);
    // Grid queries are snapshots: changing cells while walking them is fine.
    for (CellBehaviour* c : level->Grid()->GetCellsByContentType<CoinsFactory>()) c->Remove<CoinsFactory>();
    EXPECT_TRUE(level->Grid()->GetCellsByContentType<CoinsFactory>().empty());
}

TEST_F(GridTest, CellWithoutObjectsDropsItsFactoriesOnInit) {
    auto* level = MakeLevel();
    CellBehaviour* cell = Cell(*level, 4, 4);
    cell->Add(std::make_shared<WallsContentFactory>());
    // The added wall has no object when Init runs, so the cell gives up the factory rather than
    // keep an entry with nothing behind it.
    Await(cell->Init(*level, *level->Grid()));
    EXPECT_TRUE(cell->Content().empty());
}

}  // namespace

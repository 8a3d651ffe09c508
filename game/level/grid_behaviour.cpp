// Grid construction, position lookup and the slide search over cells.
#include "game/level/grid_behaviour.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/rx/add_to.h"
#include "engine/rx/message_broker.h"
#include "game/level/finish_content_factory.h"
#include "game/level/player_content_factory.h"
#include "game/level/secret_wall_destroyed.h"
#include "game/level/walls/mesh_generator.h"
#include "game/level/walls/secret_level_part_controller.h"

namespace game::level {

// Builds the grid's cells and answers where a cell is and how far a slide from it can go. Create
// fills two views of the same cells, the rows in grid and the flat list in _cells, and both must
// keep the same order. Slide queries turn a start cell into coordinates and a lazy walk, which
// this operator advances: it clears the current cell first, so a walk that has ended, or whose
// grid is gone, compares equal to end(). CreateMeshGenerator has to finish before Init, which
// covers the secret part and skips that when there is no cover.
GridBehaviour::TargetCells::iterator& GridBehaviour::TargetCells::iterator::operator++() {
    _cell = nullptr;
    if (!_seq) return *this;
    GridBehaviour* grid = _seq->_grid.Get();
    if (!grid) return *this;
    // A missing cell is reported as blocked, so a hole in the grid is treated like a wall and
    // never becomes a target.
    auto next = _seq->_walk.Next([grid](engine::Vector2Int c) {
        CellBehaviour* cell = grid->CellAt(c);
        return !cell || cell->IsBlocked();
    });
    if (next) _cell = grid->CellAt(*next);
    return *this;
}

std::vector<CellBehaviour*> GridBehaviour::TargetCells::ToVector() {
    std::vector<CellBehaviour*> out;
    for (CellBehaviour* c : *this) out.push_back(c);
    return out;
}

void GridBehaviour::Create(engine::Vector2Int size, engine::Vector2 cellSize) {
    // A negative size counts as zero before the cast to unsigned, where it would turn into a huge
    // count.
    const size_t columns = static_cast<size_t>(std::max(size.x, 0));
    const size_t rows = static_cast<size_t>(std::max(size.y, 0));
    // Gives the cell's centre: with 64 columns and unit cells, i = 65 is column 1, row 1, at (1.5,
    // 1.5).
    auto local = [&](size_t i) {
        const float x = static_cast<float>(i % columns), y = static_cast<float>(i / columns);
        return engine::Vector3(cellSize.x * 0.5f + cellSize.x * x, cellSize.y * 0.5f + cellSize.y * y, 0);
    };
    grid.reserve(grid.size() + rows);
    _cells.reserve(_cells.size() + columns * rows);
    // All 4096 cells of a level in one go, row by row; each joins its row while it is still in the cache.
    engine::GameObject::CreateMany<CellBehaviour>(
        GetTransform(), columns * rows, [&](size_t i) { return CellName(i / columns, i % columns); }, local,
        [&](size_t i, CellBehaviour& cell) {
            const size_t x = i % columns;
            // Column 0 opens a new row, so the cells have to arrive in index order for grid.back()
            // to be the right one.
            if (x == 0) {
                grid.push_back(Line{});
                grid.back().Cells.reserve(columns);
            }
            cell._madeAt = {static_cast<int>(x), static_cast<int>(i / columns)};
            // The rect is in world space, half a cell back from the centre: a centre at (1.5, 1.5)
            // gives a lower left corner at (1, 1).
            engine::Vector3 world = cell.GetTransform().Position();
            cell.SetRect({world.x - cellSize.x * 0.5f, world.y - cellSize.y * 0.5f, cellSize.x, cellSize.y});
            grid.back().Cells.emplace_back(&cell);
            _cells.emplace_back(&cell);
        });
    // With zero columns the callback never runs, so a size of (0, 3) gets its three empty rows
    // here.
    if (columns == 0) grid.resize(grid.size() + rows);  // rows of no cells
    currentSize = size;
    currentCellSize = cellSize;
}

std::string GridBehaviour::CellName(size_t row, size_t column) {
    // "Cell[row][column]": written in place, short enough to need no allocation, for 4096 cells per level.
    char text[48] = "Cell[";
    char* end = std::to_chars(text + 5, text + 25, row).ptr;
    *end++ = ']';
    *end++ = '[';
    end = std::to_chars(end, text + 46, column).ptr;
    *end++ = ']';
    return std::string(text, end);
}

engine::tasks::Task<void> GridBehaviour::CreateMeshGenerator() {
    const std::string address = MeshGenerator::Address();
    // The grid can be destroyed during the wait below, so it is tracked by a Ref rather than by
    // this.
    engine::Ref<GridBehaviour> self(this);
    auto handle = engine::Engine::Current().Service<engine::assets::AssetCatalogue>().Instantiate(
        address, GetTransform().Parent());
    auto done = co_await handle.Task();
    if (!done.Succeeded()) throw TemplateError(done.Error());
    engine::GameObject* cover = done.Result().Get();
    if (!cover) throw TemplateError("Object template " + address + ": the instance is gone");
    auto* generator = cover->GetComponent<MeshGenerator>();
    if (!generator) {
        engine::Object::Destroy(cover);
        throw TemplateError("Object template has no cover-mesh component: " + address);
    }
    // Without its grid the new object would stay behind under the parent with no one to hide it,
    // so it is destroyed.
    if (!self) {
        engine::Object::Destroy(cover);
        co_return;
    }
    generator->PlaceAtDefaultPose();
    _secretMeshGenerator = generator;
}

void GridBehaviour::Init() {
    _secretPart = std::make_shared<SecretLevelPartController>(*this);
    MeshGenerator* generator = _secretMeshGenerator.Get();
    if (!generator) return;
    _secretPart->AssignArea(generator->Generate(_secretPart->CellRects(), _secretPart->EnterRects()));
    generator->GetGameObject().SetActive(true);
    // The handler goes through a Ref and drops out when the grid is gone; AddTo ties the
    // subscription to this component.
    engine::Ref<GridBehaviour> self(this);
    auto revealed = engine::rx::MessageBroker::Default().Receive<SecretWallDestroyed>().Subscribe(
        [self](const SecretWallDestroyed&) {
            GridBehaviour* grid = self.Get();
            if (!grid) return;
            if (MeshGenerator* cover = grid->_secretMeshGenerator.Get())
                cover->GetGameObject().SetActive(false);
            if (grid->_secretPart) grid->_secretPart->Show();
        });
    engine::rx::AddTo(revealed, *this);
}

// Scans in grid order with half-open rects: for unit cells from the origin, x = 1 fails 1 < 1 in
// the first column and falls to the second, so neighbours never both claim a shared edge.
CellBehaviour* GridBehaviour::GetCellByPosition(engine::Vector2 point) const {
    for (CellBehaviour* c : *this) {
        if (!c) continue;
        const engine::Rect r = c->Rect();
        // Written as comparisons so that a not-a-number coordinate matches no cell.
        if (r.YMin() <= point.y && point.y < r.YMin() + r.height && r.XMin() <= point.x &&
            point.x < r.XMin() + r.width)
            return c;
    }
    return nullptr;
}

std::optional<engine::Vector2Int> GridBehaviour::CoordinatesOf(const CellBehaviour& cell) const {
    // Where the cell was made, if it is still there; else a search (a grid edited by hand).
    const engine::Vector2Int made = cell._madeAt;
    // Bounds are tested before indexing, and the slot must still hold this very cell, so a stale
    // position falls through to the search.
    if (made.y >= 0 && static_cast<size_t>(made.y) < grid.size() && made.x >= 0 &&
        static_cast<size_t>(made.x) < grid[static_cast<size_t>(made.y)].Cells.size() &&
        grid[static_cast<size_t>(made.y)].Cells[static_cast<size_t>(made.x)].Get() == &cell)
        return made;
    for (size_t y = 0; y < grid.size(); ++y) {
        const auto& cells = grid[y].Cells;
        for (size_t x = 0; x < cells.size(); ++x)
            if (cells[x].Get() == &cell) return engine::Vector2Int(static_cast<int>(x), static_cast<int>(y));
    }
    return std::nullopt;
}

CellBehaviour* GridBehaviour::GetTargetCell(const CellBehaviour& from, engine::Vector2 direction) const {
    // A slide blocked at once leaves the starting cell as the answer, so the result is not null.
    CellBehaviour* last = const_cast<CellBehaviour*>(&from);
    for (CellBehaviour* c : GetTargetCells(from, direction)) last = c;
    return last;
}

GridBehaviour::TargetCells GridBehaviour::GetTargetCells(const CellBehaviour& from,
                                                         engine::Vector2 direction) const {
    return TargetCells(*this, CoordinatesOf(from), SlidingSearch::ChooseAxis(direction));
}

GridBehaviour::TargetCells GridBehaviour::FindInLine(const CellBehaviour& from, bool isRight) const {
    return TargetCells(*this, CoordinatesOf(from), {true, isRight});
}

GridBehaviour::TargetCells GridBehaviour::FindInColumns(const CellBehaviour& from, bool isUp) const {
    return TargetCells(*this, CoordinatesOf(from), {false, isUp});
}

CellBehaviour* GridBehaviour::Start() const {
    return GetCellByContentType<PlayerContentFactory>();
}
CellBehaviour* GridBehaviour::Finish() const {
    return GetCellByContentType<FinishContentFactory>();
}

}  // namespace game::level

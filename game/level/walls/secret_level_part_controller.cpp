// Collecting the secret part from the grid, and the point test of its area.
#include "game/level/walls/secret_level_part_controller.h"

#include "game/level/grid_behaviour.h"
#include "game/level/secret_wall_factory.h"
#include "game/level/walls/wall_content.h"
#include "game/level/walls_content_factory.h"

namespace game::level {

namespace {
// Gathers the secret part of a level from the grid once, at construction, and then answers queries
// about it. Entrances come from the secret wall factories, and the other cells from ordinary wall
// factories whose record has the secret style. Cells and walls are held through references that
// are checked on each use, so ones that no longer resolve drop out of the results. The area starts
// empty, and Contains is false for any point until AssignArea has supplied rects.
std::vector<CellBehaviour*> Live(const std::vector<engine::Ref<CellBehaviour>>& refs) {
    std::vector<CellBehaviour*> out;
    for (const auto& r : refs)
        if (CellBehaviour* c = r.Get()) out.push_back(c);
    return out;
}
std::vector<engine::Rect> RectsOf(const std::vector<CellBehaviour*>& cells) {
    std::vector<engine::Rect> out;
    for (CellBehaviour* c : cells) out.push_back(c->Rect());
    return out;
}
}  // namespace

SecretLevelPartController::SecretLevelPartController(const GridBehaviour& grid) {
    for (CellBehaviour* c : grid.GetCellsByContentType<SecretWallFactory>()) _allEnters.emplace_back(c);
    for (CellBehaviour* c : grid.GetCellsByContentType<WallsContentFactory>())
        if (IsCellContainsSecretWall(*c)) _cells.emplace_back(c);
    _cells.insert(_cells.end(), _allEnters.begin(), _allEnters.end());
    if (!_allEnters.empty()) _mainEnter = _allEnters.front();
}

// Besides testing the cell, this adds its wall to _walls, which Show later activates. Call it once
// per cell, or the wall is listed twice and WallCount grows.
bool SecretLevelPartController::IsCellContainsSecretWall(const CellBehaviour& cell) {
    auto factory = cell.Get<WallsContentFactory>();
    // An item must already have been created, so the controller has to be built after the walls it
    // should collect.
    if (!factory || !factory->HasCreatedItem()) return false;
    auto record = factory->TypedData();
    if (!record || record->Style != WallStyle::Secret) return false;
    WallContent* wall = factory->Item();
    if (!wall) return false;
    _walls.emplace_back(wall);
    return true;
}

std::vector<CellBehaviour*> SecretLevelPartController::AllEnters() const {
    return Live(_allEnters);
}
std::vector<CellBehaviour*> SecretLevelPartController::Cells() const {
    return Live(_cells);
}
std::vector<engine::Rect> SecretLevelPartController::CellRects() const {
    return RectsOf(Cells());
}
std::vector<engine::Rect> SecretLevelPartController::EnterRects() const {
    return RectsOf(AllEnters());
}

// The half-open edges keep touching rects from sharing a point: with unit rects at x = 2 and x =
// 3, the point x = 3 belongs only to the second.
bool SecretLevelPartController::Contains(engine::Vector2 point) const {
    for (const engine::Rect& r : _area)
        if (r.YMin() <= point.y && point.y < r.YMin() + r.height && r.XMin() <= point.x &&
            point.x < r.XMin() + r.width)
            return true;
    return false;
}

void SecretLevelPartController::Show() {
    for (const auto& w : _walls)
        if (WallContent* wall = w.Get()) wall->Activate();
}

}  // namespace game::level

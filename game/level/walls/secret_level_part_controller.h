// The secret part of a level: its secret-style walls, its entrances and the area its cover hides.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game::level {

class GridBehaviour;
class CellBehaviour;
class WallContent;

class SecretLevelPartController {
public:
    explicit SecretLevelPartController(const GridBehaviour& grid);

    CellBehaviour* MainEnter() const { return _mainEnter.Get(); }
    std::vector<CellBehaviour*> AllEnters() const;
    // The cells of the secret-style walls followed by the entrance cells.
    std::vector<CellBehaviour*> Cells() const;
    std::vector<engine::Rect> CellRects() const;
    std::vector<engine::Rect> EnterRects() const;

    void AssignArea(std::vector<engine::Rect> rects) { _area = std::move(rects); }
    const std::vector<engine::Rect>& Area() const { return _area; }
    // Lower and left edges of a rect are inside it, upper and right edges are not.
    bool Contains(engine::Vector2 point) const;
    // Reveals every collected secret-style wall.
    void Show();
    size_t WallCount() const { return _walls.size(); }

private:
    bool IsCellContainsSecretWall(const CellBehaviour& cell);

    std::vector<engine::Ref<WallContent>> _walls;
    std::vector<engine::Ref<CellBehaviour>> _allEnters;
    std::vector<engine::Ref<CellBehaviour>> _cells;
    engine::Ref<CellBehaviour> _mainEnter;
    std::vector<engine::Rect> _area;
};

}  // namespace game::level

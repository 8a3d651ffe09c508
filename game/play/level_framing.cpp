// The level's framed rectangle.
#include "game/play/level_framing.h"

#include <algorithm>

#include "game/level/cell_behaviour.h"
#include "game/level/grid_behaviour.h"

namespace game::play {

// Grows one rectangle over the cells that hold content, skipping null and empty ones, and returns
// nothing when none is left.
std::optional<engine::Rect> LevelFraming::Bounds(const level::GridBehaviour& grid) {
    bool any = false;
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    for (level::CellBehaviour* cell : grid) {
        if (!cell || cell->Content().empty()) continue;
        const engine::Rect r = cell->Rect();
        // The first cell sets all four edges. Starting from the zeros instead would pull in the
        // origin: a lone cell from 5 to 6 would give 0 to 6.
        if (!any) {
            xMin = r.XMin(), yMin = r.YMin(), xMax = r.XMax(), yMax = r.YMax();
            any = true;
            continue;
        }
        xMin = std::min(xMin, r.XMin());
        yMin = std::min(yMin, r.YMin());
        xMax = std::max(xMax, r.XMax());
        yMax = std::max(yMax, r.YMax());
    }
    if (!any) return std::nullopt;
    return engine::Rect::MinMax(xMin, yMin, xMax, yMax);
}

}  // namespace game::play

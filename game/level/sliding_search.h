// The rules of a slide on the grid as pure functions of grid coordinates and a blocked-cell test:
// which axis a direction picks, and the lazy walk of the cells a slide passes.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace game::level {

class SlidingSearch {
public:
    using IsBlockedFn = std::function<bool(engine::Vector2Int cell)>;

    struct Axis {
        bool alongRow = false;  // false: along the column
        bool positive = false;  // right along a row, up along a column
        bool operator==(const Axis&) const = default;
    };

    // Strictly more horizontal than vertical runs along the row; anything else (ties, zero) along the column.
    static Axis ChooseAxis(engine::Vector2 direction) {
        if (std::abs(direction.x) > std::abs(direction.y)) return {true, direction.x > 0};
        return {false, direction.y > 0};
    }

    // One slide, walked on demand. `from` is absent for a cell that belongs to no row: the row search
    // then walks row 0 as if from column -1, and the column search yields nothing.
    class Walk {
    public:
        Walk(engine::Vector2Int size, std::optional<engine::Vector2Int> from, Axis axis);
        // The next cell the slide passes, or none once the walk leaves the grid or meets a blocked cell.
        // Each cell is tested when it is reached, not before.
        std::optional<engine::Vector2Int> Next(const IsBlockedFn& isBlocked);

    private:
        engine::Vector2Int _size;
        Axis _axis;
        engine::Vector2Int _cursor;
        int _step = 0;
        bool _done = false;
    };

    // Every cell a slide passes, in the order of travel.
    static std::vector<engine::Vector2Int> Cells(engine::Vector2Int size,
                                                 std::optional<engine::Vector2Int> from,
                                                 engine::Vector2 direction, const IsBlockedFn& isBlocked);
    // The last cell of the slide, or `from` when the slide cannot leave it (absent stays absent).
    static std::optional<engine::Vector2Int> Target(engine::Vector2Int size,
                                                    std::optional<engine::Vector2Int> from,
                                                    engine::Vector2 direction, const IsBlockedFn& isBlocked);
};

}  // namespace game::level

// The row and column walks of a slide.
#include "game/level/sliding_search.h"

#include <algorithm>

namespace game::level {

// Walks the grid cell by cell until the edge or a blocked cell ends the slide. The constructor
// picks the first candidate and the step, and Next tests that candidate before moving on. Cells
// and Target both run a Walk to its end, one collecting the cells and the other keeping the last.
SlidingSearch::Walk::Walk(engine::Vector2Int size, std::optional<engine::Vector2Int> from, Axis axis)
    : _size(size), _axis(axis) {
    if (axis.alongRow) {
        // The start index is clamped into the row, so at the row's end the first examined cell is `from`.
        const int row = from ? from->y : 0;
        // With no start, index -1 gives column 0 either way: min(size.x - 1, 0) going right,
        // max(-2, 0) going left.
        const int index = from ? from->x : -1;
        _step = axis.positive ? 1 : -1;
        // In a row of 5, going right from x = 2 starts at 3, while from x = 4 it stays at min(4,
        // 5) = 4.
        const int start = axis.positive ? std::min(size.x - 1, index + 1) : std::max(index - 1, 0);
        _cursor = {start, row};
        _done = size.x <= 0 || size.y <= 0;
    } else {
        // Past the top or the bottom no row follows, and the walk is empty.
        _step = axis.positive ? 1 : -1;
        _done = !from;
        if (from) _cursor = {from->x, from->y + _step};
    }
}

std::optional<engine::Vector2Int> SlidingSearch::Walk::Next(const IsBlockedFn& isBlocked) {
    if (_done) return std::nullopt;
    const bool inside = _cursor.x >= 0 && _cursor.x < _size.x && _cursor.y >= 0 && _cursor.y < _size.y;
    // The bounds come first, so isBlocked is not asked about a cell off the grid.
    if (!inside || isBlocked(_cursor)) {
        // The end is final: later calls return none even if the cell has been unblocked since.
        _done = true;
        return std::nullopt;
    }
    engine::Vector2Int cell = _cursor;
    if (_axis.alongRow)
        _cursor.x += _step;
    else
        _cursor.y += _step;
    return cell;
}

std::vector<engine::Vector2Int> SlidingSearch::Cells(engine::Vector2Int size,
                                                     std::optional<engine::Vector2Int> from,
                                                     engine::Vector2 direction,
                                                     const IsBlockedFn& isBlocked) {
    std::vector<engine::Vector2Int> out;
    Walk walk(size, from, ChooseAxis(direction));
    while (auto c = walk.Next(isBlocked)) out.push_back(*c);
    return out;
}

std::optional<engine::Vector2Int> SlidingSearch::Target(engine::Vector2Int size,
                                                        std::optional<engine::Vector2Int> from,
                                                        engine::Vector2 direction,
                                                        const IsBlockedFn& isBlocked) {
    // Starting from `from` covers a slide whose first cell is blocked.
    std::optional<engine::Vector2Int> last = from;
    Walk walk(size, from, ChooseAxis(direction));
    while (auto c = walk.Next(isBlocked)) last = c;
    return last;
}

}  // namespace game::level

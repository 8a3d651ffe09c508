// Cell bookkeeping of the broadphase grid.
#include "engine/physics/spatial_grid.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {
// Far-away or non-finite coordinates are pinned so that cell numbers stay in range.
int CellOf(float v) {
    // Written as a negated comparison so that NaN, which fails every ordered test, is pinned to
    // -1000000 too and never reaches the cast to int.
    if (!(v > -1.0e6f)) v = -1.0e6f;
    if (v > 1.0e6f) v = 1.0e6f;
    // Rounds down rather than toward zero: -0.5 belongs to cell -1, while a bare cast would put it
    // in cell 0.
    return static_cast<int>(std::floor(v));
}
}  // namespace

SpatialGrid::SpatialGrid() : _dense(static_cast<size_t>(kDenseSize) * kDenseSize) {}

SpatialGrid::CellRange SpatialGrid::RangeOf(Vector2 min, Vector2 max) {
    CellRange r{CellOf(min.x), CellOf(min.y), CellOf(max.x), CellOf(max.y), false};
    // Widened before subtracting: fully pinned coordinates span 2000001 cells a side, and that
    // product does not fit in 32 bits.
    int64_t area = (static_cast<int64_t>(r.x1) - r.x0 + 1) * (static_cast<int64_t>(r.y1) - r.y0 + 1);
    r.oversized = area > kMaxCells;
    return r;
}

const std::vector<int>* SpatialGrid::Cell(int x, int y) const {
    if (InDense(x, y)) return &_dense[static_cast<size_t>((y - kDenseMin) * kDenseSize + (x - kDenseMin))];
    auto it = _sparse.find(Key(x, y));
    return it == _sparse.end() ? nullptr : &it->second;
}

std::vector<int>& SpatialGrid::CellForWrite(int x, int y) {
    if (InDense(x, y)) return _dense[static_cast<size_t>((y - kDenseMin) * kDenseSize + (x - kDenseMin))];
    return _sparse[Key(x, y)];
}

// Appends without looking for duplicates, so a second insert of the same id needs a second Remove.
// Remove must get the same range, or ids stay behind in cells it does not visit.
void SpatialGrid::Insert(int id, const CellRange& r) {
    if (r.oversized) {
        _oversized.push_back(id);
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) CellForWrite(x, y).push_back(id);
    _minX = std::min(_minX, r.x0);
    _minY = std::min(_minY, r.y0);
    _maxX = std::max(_maxX, r.x1);
    _maxY = std::max(_maxY, r.y1);
}

void SpatialGrid::Remove(int id, const CellRange& r) {
    auto drop = [id](std::vector<int>& ids) {
        auto it = std::find(ids.begin(), ids.end(), id);
        if (it != ids.end()) {
            *it = ids.back();
            // Overwriting with the last id and shrinking avoids shifting the rest, so the order of
            // ids in a cell is not kept.
            ids.pop_back();
        }
    };
    if (r.oversized) {
        drop(_oversized);
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            if (InDense(x, y)) {
                drop(CellForWrite(x, y));
                continue;
            }
            // Looks the cell up instead of using CellForWrite, which would create an empty entry
            // for a missing key.
            auto it = _sparse.find(Key(x, y));
            if (it == _sparse.end()) continue;
            drop(it->second);
            if (it->second.empty()) _sparse.erase(it);
        }
}

}  // namespace engine::physics

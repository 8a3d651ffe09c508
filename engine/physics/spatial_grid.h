// Broadphase: a grid of 1 x 1 cells, dense around the level and hashed elsewhere, holding proxy ids.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine::physics {

class SpatialGrid {
public:
    // Inclusive cell rectangle a proxy occupies; oversized proxies live in a list of their own.
    struct CellRange {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool oversized = false;
        bool operator==(const CellRange&) const = default;
    };

    SpatialGrid();

    static CellRange RangeOf(Vector2 min, Vector2 max);
    void Insert(int id, const CellRange& range);
    void Remove(int id, const CellRange& range);

    // Calls fn(id) for every proxy in the cells touching [min, max] and every oversized proxy; an id that
    // spans several cells comes once per cell.
    template <class F>
    void QueryRect(Vector2 min, Vector2 max, F&& fn) const;

    // Walks the cells along origin + t * direction (unit), t in [0, maxDistance], nearest first. For each
    // non-empty cell calls visit(ids, tEnter); visit returns false to stop. Oversized proxies are not
    // visited.
    template <class F>
    void Traverse(Vector2 origin, Vector2 direction, float maxDistance, F&& visit) const;

    const std::vector<int>& Oversized() const { return _oversized; }

private:
    static constexpr int kDenseMin = -32;
    static constexpr int kDenseSize = 128;
    // A proxy covering more cells than this goes to the oversized list.
    static constexpr int64_t kMaxCells = 4096;

    static bool InDense(int x, int y) {
        return x >= kDenseMin && x < kDenseMin + kDenseSize && y >= kDenseMin && y < kDenseMin + kDenseSize;
    }
    static uint64_t Key(int x, int y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    const std::vector<int>* Cell(int x, int y) const;
    std::vector<int>& CellForWrite(int x, int y);

    std::vector<std::vector<int>> _dense;
    std::unordered_map<uint64_t, std::vector<int>> _sparse;
    std::vector<int> _oversized;
    // Cells ever occupied (grows only); rays and rectangles are clipped to it.
    int _minX = std::numeric_limits<int>::max(), _minY = std::numeric_limits<int>::max();
    int _maxX = std::numeric_limits<int>::min(), _maxY = std::numeric_limits<int>::min();
};

template <class F>
void SpatialGrid::QueryRect(Vector2 min, Vector2 max, F&& fn) const {
    for (int id : _oversized) fn(id);
    if (_minX > _maxX) return;
    CellRange r = RangeOf(min, max);
    int x0 = std::max(r.x0, _minX), y0 = std::max(r.y0, _minY);
    int x1 = std::min(r.x1, _maxX), y1 = std::min(r.y1, _maxY);
    if (x0 > x1 || y0 > y1) return;
    int64_t area = (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(y1) - y0 + 1);
    if (area > static_cast<int64_t>(_sparse.size()) * 4 + kDenseSize * kDenseSize) {
        // A huge rectangle: walk what is stored instead of every cell.
        for (int y = std::max(y0, kDenseMin); y <= std::min(y1, kDenseMin + kDenseSize - 1); ++y)
            for (int x = std::max(x0, kDenseMin); x <= std::min(x1, kDenseMin + kDenseSize - 1); ++x)
                for (int id : _dense[static_cast<size_t>((y - kDenseMin) * kDenseSize + (x - kDenseMin))])
                    fn(id);
        for (auto& [key, ids] : _sparse) {
            int x = static_cast<int>(static_cast<uint32_t>(key >> 32)),
                y = static_cast<int>(static_cast<uint32_t>(key));
            if (x >= x0 && x <= x1 && y >= y0 && y <= y1)
                for (int id : ids) fn(id);
        }
        return;
    }
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (const auto* ids = Cell(x, y))
                for (int id : *ids) fn(id);
}

template <class F>
void SpatialGrid::Traverse(Vector2 origin, Vector2 direction, float maxDistance, F&& visit) const {
    if (_minX > _maxX || !(maxDistance >= 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return;
    // Clip the segment to the occupied cells.
    float t0 = 0, t1 = maxDistance;
    const float lo[2] = {static_cast<float>(_minX), static_cast<float>(_minY)};
    const float hi[2] = {static_cast<float>(_maxX) + 1.0f, static_cast<float>(_maxY) + 1.0f};
    const float o[2] = {origin.x, origin.y}, d[2] = {direction.x, direction.y};
    for (int a = 0; a < 2; ++a) {
        if (d[a] == 0) {
            if (o[a] < lo[a] || o[a] > hi[a]) return;
            continue;
        }
        float ta = (lo[a] - o[a]) / d[a], tb = (hi[a] - o[a]) / d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return;
    }
    Vector2 p = origin + direction * t0;
    CellRange start = RangeOf(p, p);
    int x = std::clamp(start.x0, _minX, _maxX), y = std::clamp(start.y0, _minY, _maxY);
    const int stepX = direction.x > 0 ? 1 : (direction.x < 0 ? -1 : 0);
    const int stepY = direction.y > 0 ? 1 : (direction.y < 0 ? -1 : 0);
    constexpr float inf = std::numeric_limits<float>::infinity();
    float tMaxX = stepX ? (static_cast<float>(x + (stepX > 0 ? 1 : 0)) - origin.x) / direction.x : inf;
    float tMaxY = stepY ? (static_cast<float>(y + (stepY > 0 ? 1 : 0)) - origin.y) / direction.y : inf;
    const float dX = stepX ? 1.0f / std::fabs(direction.x) : inf;
    const float dY = stepY ? 1.0f / std::fabs(direction.y) : inf;
    float tEnter = t0;
    for (;;) {
        if (const auto* ids = Cell(x, y); ids && !ids->empty())
            if (!visit(*ids, tEnter)) return;
        if (std::min(tMaxX, tMaxY) > t1) return;
        if (tMaxX < tMaxY) {
            tEnter = tMaxX;
            x += stepX;
            tMaxX += dX;
        } else {
            tEnter = tMaxY;
            y += stepY;
            tMaxY += dY;
        }
        if (x < _minX || x > _maxX || y < _minY || y > _maxY) return;
    }
}

}  // namespace engine::physics

// Drawing-order and view-rectangle helpers: sorting order by height on screen, polygon rectangles.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/rx/disposable.h"

namespace game::foundation {

class RendererExtensions {
public:
    // offset + position.y × yCoeff rounded half to even: with the defaults, lower objects draw in
    // front, one order step per 0.01 world units.
    static int CalculateOrder(engine::Vector3 position, float yCoeff = -100.0f, int offset = 10000);
    static int GetOrderAtPivot(const engine::Transform& pivot, float yCoeff = -100.0f, int offset = 10000);
    // setOrder(CalculateOrder(pivot position)) every frame while the pivot lives; dispose to stop.
    static engine::rx::DisposablePtr DOUpdateOrderAtPivot(std::function<void(int)> setOrder,
                                                          engine::Transform& pivot, float yCoeff = -100.0f,
                                                          int offset = 10000);

    // The viewport corners (0, 0), (0, 1), (1, 1), (1, 0) at depth `distance`.
    static std::vector<engine::Vector3> RectPoints(float distance);
    // Corner at the smallest x and y; width the shortest, height the longest side of the closed polygon.
    static engine::Rect CreateRect(const std::vector<engine::Vector3>& points);
    // Side lengths of the closed polygon in x and y only. The list is shared and overwritten by the
    // next call (main thread only).
    static const std::vector<float>& GetLength(const std::vector<engine::Vector3>& points);
};

}  // namespace game::foundation

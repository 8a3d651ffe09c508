// Drawing-order and view-rectangle helpers: sorting order by height on screen, polygon rectangles.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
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
    // The renderer's sorting order from CalculateOrder(pivot position) every frame while the renderer is
    // enabled; a null pivot is the renderer's own transform. Nothing is set once either is gone; dispose to
    // stop.
    static engine::rx::DisposablePtr DOUpdateOrderAtPivot(engine::render::SpriteRenderer& renderer,
                                                          engine::Transform* pivot = nullptr,
                                                          float yCoeff = -100.0f, int offset = 10000);

    // The world rectangle the camera sees. Orthographic: aspect × size × 2 wide, twice the size high,
    // centred on the camera's x and y. Perspective: CreateRect of the viewport corners at |distance| in
    // front of the camera (on a landscape screen width and height come out exchanged).
    static engine::Rect GetWorldRect(const engine::render::Camera& camera, float distance);

    // The viewport corners (0, 0), (0, 1), (1, 1), (1, 0) at depth `distance`.
    static std::vector<engine::Vector3> RectPoints(float distance);
    // Corner at the smallest x and y; width the shortest, height the longest side of the closed polygon.
    static engine::Rect CreateRect(const std::vector<engine::Vector3>& points);
    // Side lengths of the closed polygon in x and y only. The list is shared and overwritten by the
    // next call (main thread only).
    static const std::vector<float>& GetLength(const std::vector<engine::Vector3>& points);
};

}  // namespace game::foundation

// Drawing-order and view-rectangle helpers.
#include "game/foundation/renderer_extensions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "game/foundation/executable.h"

namespace game::foundation {

using engine::Vector3;

namespace {
// Scratch lists shared by every call (main thread only), so the rectangle helpers do not allocate.
template <class T>
std::vector<T>& Scratch() {
    // One list exists per element type, so GetWorldRect can hold its corners in the Vector3 list
    // while GetLength fills the float list. Four slots fit the four viewport corners and their
    // four sides.
    static std::vector<T> list = [] {
        std::vector<T> v;
        v.reserve(4);
        return v;
    }();
    return list;
}
}  // namespace

// With the defaults, y = 1.5 gives 10000 - 150 = 9850 and y = -1.5 gives 10150, so the lower
// object has the higher order.
int RendererExtensions::CalculateOrder(Vector3 position, float yCoeff, int offset) {
    return offset + engine::Mathf::RoundToInt(position.y * yCoeff);
}

int RendererExtensions::GetOrderAtPivot(const engine::Transform& pivot, float yCoeff, int offset) {
    return CalculateOrder(pivot.Position(), yCoeff, offset);
}

engine::rx::DisposablePtr RendererExtensions::DOUpdateOrderAtPivot(std::function<void(int)> setOrder,
                                                                   engine::Transform& pivot, float yCoeff,
                                                                   int offset) {
    // Tied to the life of the pivot's game object: once that is gone Get() gives null and the tick
    // skips setOrder, though it keeps running until disposed.
    engine::Ref<engine::Transform> target(pivot.GetGameObject().LifeHandle(), &pivot);
    return Executable::DoTick([target, setOrder = std::move(setOrder), yCoeff, offset] {
        if (engine::Transform* t = target.Get()) setOrder(CalculateOrder(t->Position(), yCoeff, offset));
    });
}

engine::rx::DisposablePtr RendererExtensions::DOUpdateOrderAtPivot(engine::render::SpriteRenderer& renderer,
                                                                   engine::Transform* pivot, float yCoeff,
                                                                   int offset) {
    // The fallback is settled once, here, so the tick always follows the same transform.
    if (!pivot) pivot = &renderer.GetTransform();
    engine::Ref<engine::render::SpriteRenderer> target(renderer);
    engine::Ref<engine::Transform> at(pivot->GetGameObject().LifeHandle(), pivot);
    return Executable::DoTick([target, at, yCoeff, offset] {
        engine::render::SpriteRenderer* r = target.Get();
        engine::Transform* t = at.Get();
        // A disabled renderer keeps its last order and is brought up to date on the first tick
        // after it is enabled again.
        if (r && t && r->Enabled()) r->SetSortingOrder(CalculateOrder(t->Position(), yCoeff, offset));
    });
}

engine::Rect RendererExtensions::GetWorldRect(const engine::render::Camera& camera, float distance) {
    if (camera.Orthographic()) {
        const float aspect = camera.Aspect();
        const float width = aspect * camera.OrthographicSize() * 2.0f;
        // Dividing the aspect out again leaves twice the size: size 5 and aspect 2 give 20 by 10,
        // so a camera at (0, 0) yields a corner at (-10, -5).
        const float height = width / aspect;
        const Vector3 at = camera.GetTransform().Position();
        return {at.x - width / 2.0f, at.y - height / 2.0f, width, height};
    }
    auto& corners = Scratch<Vector3>();
    corners.clear();
    for (const Vector3& v : RectPoints(std::fabs(distance)))
        corners.push_back(camera.ViewportToWorldPoint(v));
    return CreateRect(corners);
}

std::vector<Vector3> RendererExtensions::RectPoints(float distance) {
    return {{0, 0, distance}, {0, 1, distance}, {1, 1, distance}, {1, 0, distance}};
}

engine::Rect RendererExtensions::CreateRect(const std::vector<Vector3>& points) {
    // Guards points[0] here and the dereferenced minimum and maximum below, which need at least
    // one side.
    if (points.empty()) return {};
    float minX = points[0].x, minY = points[0].y;
    for (const Vector3& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
    }
    const auto& lengths = GetLength(points);
    const auto [shortest, longest] = std::minmax_element(lengths.begin(), lengths.end());
    // Corners (0, 0), (0, 4), (3, 4), (3, 0) have sides 4, 3, 4, 3 and give a rectangle at (0, 0),
    // 3 wide and 4 high.
    return {minX, minY, *shortest, *longest};
}

const std::vector<float>& RendererExtensions::GetLength(const std::vector<Vector3>& points) {
    auto& lengths = Scratch<float>();
    lengths.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector3& a = points[i];
        // The modulo joins the last point back to the first, so n points give n sides; a single
        // point gives one side of length 0.
        const Vector3& b = points[(i + 1) % points.size()];
        lengths.push_back(engine::Vector2::Distance(a.XY(), b.XY()));
    }
    return lengths;
}

}  // namespace game::foundation

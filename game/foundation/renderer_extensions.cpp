// Drawing-order and view-rectangle helpers.
#include "game/foundation/renderer_extensions.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/foundation/executable.h"

namespace game::foundation {

using engine::Vector3;

namespace {
std::vector<float>& Lengths() {
    static std::vector<float> lengths = [] {
        std::vector<float> v;
        v.reserve(4);
        return v;
    }();
    return lengths;
}
}  // namespace

int RendererExtensions::CalculateOrder(Vector3 position, float yCoeff, int offset) {
    return offset + engine::Mathf::RoundToInt(position.y * yCoeff);
}

int RendererExtensions::GetOrderAtPivot(const engine::Transform& pivot, float yCoeff, int offset) {
    return CalculateOrder(pivot.Position(), yCoeff, offset);
}

engine::rx::DisposablePtr RendererExtensions::DOUpdateOrderAtPivot(std::function<void(int)> setOrder,
                                                                   engine::Transform& pivot, float yCoeff,
                                                                   int offset) {
    engine::Ref<engine::Transform> target(pivot.GetGameObject().LifeHandle(), &pivot);
    return Executable::DoTick([target, setOrder = std::move(setOrder), yCoeff, offset] {
        if (engine::Transform* t = target.Get()) setOrder(CalculateOrder(t->Position(), yCoeff, offset));
    });
}

std::vector<Vector3> RendererExtensions::RectPoints(float distance) {
    return {{0, 0, distance}, {0, 1, distance}, {1, 1, distance}, {1, 0, distance}};
}

engine::Rect RendererExtensions::CreateRect(const std::vector<Vector3>& points) {
    if (points.empty()) return {};
    float minX = points[0].x, minY = points[0].y;
    for (const Vector3& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
    }
    const auto& lengths = GetLength(points);
    const auto [shortest, longest] = std::minmax_element(lengths.begin(), lengths.end());
    return {minX, minY, *shortest, *longest};
}

const std::vector<float>& RendererExtensions::GetLength(const std::vector<Vector3>& points) {
    auto& lengths = Lengths();
    lengths.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector3& a = points[i];
        const Vector3& b = points[(i + 1) % points.size()];
        lengths.push_back(engine::Vector2::Distance(a.XY(), b.XY()));
    }
    return lengths;
}

}  // namespace game::foundation

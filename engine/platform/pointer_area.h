// A screen area (the whole screen by default) that catches pointers for the handlers on its object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/platform/pointer_handlers.h"

namespace engine::platform {

class PointerArea : public Component, public IPointerTarget {
public:
    PointerArea() = default;

    // Normalised screen rectangle: (0, 0, 1, 1) is the whole screen.
    Rect Area() const { return _area; }
    void SetArea(Rect r) { _area = r; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    void Awake() override;
    bool PointerHitTest(Vector2 screenPosition) const override;
    int PointerSortingOrder() const override { return _sortingOrder; }

private:
    Rect _area{0, 0, 1, 1};
    int _sortingOrder = 0;
};

}  // namespace engine::platform

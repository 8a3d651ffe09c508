// Renderer registration and material instancing.
#include "engine/render/renderer.h"

#include <algorithm>
#include <atomic>

#include "engine/render/render_system.h"

namespace engine::render {

namespace {
// Numbers renderers as they are created to settle draw-order ties, registers them while enabled,
// gives them their own material on demand and tests quads against a camera's rectangle.
std::atomic<uint64_t> g_rendererCreation{0};
}

Renderer::Renderer() : Component(), _creation(++g_rendererCreation) {}

Material& Renderer::GetMaterial() {
    // SetSharedMaterial resets this flag, so the next call copies the newly assigned material.
    // Without a shared one, a default Material is made.
    if (!_ownsMaterial) {
        _material = _material ? std::make_shared<Material>(*_material) : std::make_shared<Material>();
        _ownsMaterial = true;
    }
    return *_material;
}

void Renderer::OnEnable() {
    _registration = RenderSystem::Current().AddRenderer(*this);
}
void Renderer::OnDisable() {
    _registration = 0;
}

bool OverlapsView(const Camera::Projection& view, const DrawVertex* v, size_t n) {
    if (n == 0) return false;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    const Rect& r = view.pixelRect;
    // Compares bounding boxes, edges included, so a rotated quad may pass without showing a pixel.
    return x1 >= r.XMin() && x0 <= r.XMax() && y1 >= r.YMin() && y0 <= r.YMax();
}

}  // namespace engine::render

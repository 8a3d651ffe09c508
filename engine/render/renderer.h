// Base of everything drawn in the world: sorting order, material, and the drawing it adds per camera.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace engine::render {

// Renderers are drawn by SortingOrder (lower first), then farther before nearer, then in creation order.
class Renderer : public Component {
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The material several renderers may share; null draws with plain white.
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        _material = std::move(m);
        _ownsMaterial = false;
    }
    // This renderer's own material: a copy of the shared one, made on first use, so changing it
    // changes no other renderer.
    Material& GetMaterial();

    // Adds this renderer's drawing for one camera.
    virtual void Emit(const Camera::Projection& view, DrawList& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    uint64_t RegistrationToken() const { return _registration; }
    uint64_t CreationIndex() const { return _creation; }

protected:
    Renderer();
    Color Tint(Color base) const { return _material ? _material->Tint(base) : base; }

private:
    int _sortingOrder = 0;
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    uint64_t _registration = 0;
    uint64_t _creation;
};

// Whether a screen-space box overlaps the camera's pixel rectangle (used to skip off-screen drawing).
bool OverlapsView(const Camera::Projection& view, const DrawVertex* v, size_t n);

}  // namespace engine::render

// A polyline through world points, of a width in world units.
#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine::render {

class LineRenderer : public Renderer {
public:
    const std::vector<Vector3>& Points() const { return _points; }
    void SetPoints(std::vector<Vector3> p) { _points = std::move(p); }
    float Width() const { return _width; }
    void SetWidth(float w) { _width = w; }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    // Joins the last point back to the first.
    bool Loop() const { return _loop; }
    void SetLoop(bool v) { _loop = v; }
    // When false the points are in the object's local space.
    bool UseWorldSpace() const { return _worldSpace; }
    void SetUseWorldSpace(bool v) { _worldSpace = v; }

    void Emit(const Camera::Projection& view, DrawList& out) const override;

private:
    std::vector<Vector3> _points;
    float _width = 0.1f;
    Color _color = Color::White();
    bool _loop = false;
    bool _worldSpace = true;
};

}  // namespace engine::render

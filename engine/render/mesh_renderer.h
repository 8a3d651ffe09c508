// Draws a mesh at its object's transform with the material's colour and texture.
#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine::render {

class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> m) { _mesh = std::move(m); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }

    void Emit(const Camera::Projection& view, DrawList& out) const override;

private:
    std::shared_ptr<Mesh> _mesh;
    Color _color = Color::White();
};

}  // namespace engine::render

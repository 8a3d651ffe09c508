// Showing the slime trail's mesh.
#include "game/foundation/slime_trail_mesh.h"

#include "engine/core/game_object.h"

namespace game::foundation {

// Visibility depends on whether a mesh is stored when Play runs: SetShapeMesh hands geometry to
// the renderer but doesn't switch it on, so Awake, SetShapeMesh and Play have to come in that
// order.
void SlimeTrailMesh::Awake() {
    auto* renderer = GetComponent<engine::render::MeshRenderer>();
    if (!renderer) renderer = GetGameObject().AddComponent<engine::render::MeshRenderer>();
    renderer->SetEnabled(false);
    _renderer = renderer;
}

void SlimeTrailMesh::SetShapeMesh(std::shared_ptr<engine::render::Mesh> mesh) {
    _mesh = std::move(mesh);
    if (auto* r = _renderer.Get()) r->SetMesh(_mesh);
}

void SlimeTrailMesh::Play() {
    _playing = true;
    if (auto* r = _renderer.Get()) r->SetEnabled(_mesh != nullptr);
}

}  // namespace game::foundation

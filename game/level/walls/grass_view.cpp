// Grass look set-up and visibility.
#include "game/level/walls/grass_view.h"

#include "game/level/walls/wall_looks.h"

namespace game::level {

// Keeps the wanted look of the grass in state records and pushes them to the sprite renderers
// through Apply. Init, Show and Hide change the records while SetDrawn changes the targets, and
// each ends in Apply, so the renderers may be attached before or after Init.
void GrassView::Init(const WallViewData& viewData) {
    _viewData = viewData;
    if (!IsValid()) {
        Hide();
        return;
    }
    _renderer.mesh = viewData.GrassMesh();
    _renderer.material = viewData.GrassMaterial();
    for (RendererState& part : _additional) part.material = viewData.GrassMaterial();
    Apply();
}

void GrassView::SetDrawn(engine::render::SpriteRenderer& main,
                         const std::vector<engine::render::SpriteRenderer*>& additional) {
    _drawn = &main;
    _drawnAdditional.assign(additional.begin(), additional.end());
    Apply();
}

void GrassView::Apply() {
    wall_looks::ApplyGrass(_renderer, _drawn.Get());
    // Parts and renderers pair by index up to the shorter list, so with three parts and two
    // renderers the third part is not applied.
    for (size_t i = 0; i < _additional.size() && i < _drawnAdditional.size(); ++i)
        wall_looks::ApplyGrass(_additional[i], _drawnAdditional[i].Get());
}

void GrassView::Show() {
    if (!IsValid()) return;
    _renderer.enabled = true;
    // The flag is read only here, so changing it has no effect until the next Show.
    if (_showAdditionalPart)
        for (RendererState& part : _additional) part.enabled = true;
    Apply();
}

void GrassView::Hide() {
    _renderer.enabled = false;
    for (RendererState& part : _additional) part.enabled = false;
    Apply();
}

}  // namespace game::level

// Grass look set-up and visibility.
#include "game/level/walls/grass_view.h"

namespace game::level {

void GrassView::Init(const WallViewData& viewData) {
    _viewData = viewData;
    if (!IsValid()) {
        Hide();
        return;
    }
    _renderer.mesh = viewData.GrassMesh();
    _renderer.material = viewData.GrassMaterial();
    for (RendererState& part : _additional) part.material = viewData.GrassMaterial();
}

void GrassView::Show() {
    if (!IsValid()) return;
    _renderer.enabled = true;
    if (_showAdditionalPart)
        for (RendererState& part : _additional) part.enabled = true;
}

void GrassView::Hide() {
    _renderer.enabled = false;
    for (RendererState& part : _additional) part.enabled = false;
}

}  // namespace game::level

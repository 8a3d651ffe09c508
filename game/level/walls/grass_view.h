// The grass on a wall: a main part, and extra parts shown only on a wall standing alone.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/level/walls/renderer_state.h"
#include "game/level/walls/wall_view_data.h"

namespace game::level {

class GrassView final : public engine::Component {
public:
    // The extra parts start hidden: only a wall standing alone shows them.
    explicit GrassView(size_t additionalParts = 0) : _additional(additionalParts, Hidden()) {}

    // Takes the look; without a grass mesh and material the grass is hidden. Enables nothing.
    void Init(const WallViewData& viewData);
    void Show();
    void Hide();

    bool IsVisble() const { return _renderer.enabled; }
    bool ShowAdditionalPart() const { return _showAdditionalPart; }
    void SetShowAdditionalPart(bool show) { _showAdditionalPart = show; }
    const RendererState& Renderer() const { return _renderer; }
    const std::vector<RendererState>& Additional() const { return _additional; }

private:
    static RendererState Hidden() {
        RendererState part;
        part.enabled = false;
        return part;
    }
    bool IsValid() const { return _viewData.HasGrass(); }

    RendererState _renderer;
    std::vector<RendererState> _additional;
    WallViewData _viewData;
    bool _showAdditionalPart = false;
};

}  // namespace game::level

// The grass on a wall: a main part, and extra parts shown only on a wall standing alone.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/walls/renderer_state.h"
#include "game/level/walls/wall_view_data.h"

namespace game::level {

class GrassView final : public engine::Component {
public:
    // The extra parts start hidden: only a wall standing alone shows them.
    explicit GrassView(size_t additionalParts = 0) : _additional(additionalParts, Hidden()) {}
    // The extra parts with their meshes.
    explicit GrassView(const std::vector<std::string>& additionalMeshes) {
        for (const std::string& mesh : additionalMeshes) _additional.push_back(Hidden(mesh));
    }

    // Takes the look; without a grass mesh and material the grass is hidden. Enables nothing.
    void Init(const WallViewData& viewData);
    void Show();
    void Hide();

    bool IsVisble() const { return _renderer.enabled; }
    bool ShowAdditionalPart() const { return _showAdditionalPart; }
    void SetShowAdditionalPart(bool show) { _showAdditionalPart = show; }
    const RendererState& Renderer() const { return _renderer; }
    const std::vector<RendererState>& Additional() const { return _additional; }
    // The renderers that draw the main part and the extra parts, in order (set by the template).
    void SetDrawn(engine::render::SpriteRenderer& main,
                  const std::vector<engine::render::SpriteRenderer*>& additional);

private:
    static RendererState Hidden(std::string mesh = {}) {
        RendererState part;
        part.enabled = false;
        part.mesh = std::move(mesh);
        return part;
    }
    bool IsValid() const { return _viewData.HasGrass(); }
    void Apply();

    RendererState _renderer;
    engine::Ref<engine::render::SpriteRenderer> _drawn;
    std::vector<engine::Ref<engine::render::SpriteRenderer>> _drawnAdditional;
    std::vector<RendererState> _additional;
    WallViewData _viewData;
    bool _showAdditionalPart = false;
};

}  // namespace game::level

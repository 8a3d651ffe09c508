// The look of a wall: chosen from the look table by its open sides and style, with its grass.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/disposable.h"
#include "game/level/wall_content_data.h"
#include "game/level/walls/grass_view.h"
#include "game/level/walls/renderer_state.h"
#include "game/level/walls/wall_view_data.h"
#include "game/level/walls/wall_view_data_config.h"

namespace game::level {

class WallView final : public engine::Component {
public:
    WallView(std::shared_ptr<WallViewDataConfig> config, GrassView* grass)
        : _config(std::move(config)), _grass(grass) {}

    void Assign(std::shared_ptr<WallContentData> data) { _data = std::move(data); }
    // Chooses the look one physics step later, when every collider of the level exists; a secret-style
    // wall is hidden at once.
    void Init(std::shared_ptr<WallContentData> record);
    // Probes the sides again and applies the look they pick.
    void UpdateView();
    void Show();
    void Hide();

    bool IsVisible() const { return _renderer.enabled; }
    GrassView* Grass() const { return _grass.Get(); }
    const RendererState& Renderer() const { return _renderer; }
    const WallViewData& ViewData() const { return _viewData; }
    // The open sides found by the last look choice.
    WallEnvironmentPosition Position() const { return _position; }
    void SetOverrideColor(engine::Color color) {
        _overrideColor = true;
        _color = color;
    }
    // The renderer that draws the chosen look (set by the template).
    void SetDrawn(engine::render::SpriteRenderer& drawn) {
        _drawn = &drawn;
        Apply();
    }

    void OnDestroy() override;

private:
    void Apply();

    std::shared_ptr<WallViewDataConfig> _config;
    RendererState _renderer;
    engine::Ref<engine::render::SpriteRenderer> _drawn;
    engine::Ref<GrassView> _grass;
    bool _overrideColor = false;
    engine::Color _color = engine::Color::White();
    std::shared_ptr<WallContentData> _data;
    WallViewData _viewData;
    WallEnvironmentPosition _position = WallEnvironmentPosition::Solo;
    engine::rx::DisposablePtr _nextStep;
};

}  // namespace game::level

// Per-engine interface service: keeps the canvases, lays them out each frame and draws them on top.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/render/component_registry.h"
#include "engine/render/draw_list.h"

namespace engine::render {
class RenderSystem;
}

namespace engine::ui {

class Canvas;

class UISystem final : public EngineService {
public:
    // The interface's screen-space pass, over the world pass.
    static constexpr int kPassOrder = 100;

    UISystem();
    ~UISystem() override;
    static UISystem& Current();

    uint64_t AddCanvas(Canvas& c);
    // Enabled root canvases in drawing order: lower sorting order first, ties by creation. The list is
    // refilled by each call (a frame's layout and drawing allocate nothing).
    const std::vector<Canvas*>& RootCanvases();
    void UpdateLayout();
    void Draw(render::DrawList& out);

private:
    Engine& _engine;
    render::RenderSystem& _render;
    int _hook = 0;
    int _pass = 0;
    // The frame whose layout hook ran: its drawing needs no second layout.
    int _laidOutFrame = -1;
    render::ComponentRegistry<Canvas> _canvases;
    std::vector<Canvas*> _roots;
};

}  // namespace engine::ui

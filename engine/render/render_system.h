// Per-engine render service: each frame builds the draw list from cameras, renderers and passes and hands
// it to the backend; also takes screenshots.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/component_registry.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"

namespace engine::render {

class Camera;
class Renderer;

class RenderSystem final : public EngineService {
public:
    // Order of the pass that draws the world through the cameras; screen-space passes (the interface)
    // use higher orders to draw on top.
    static constexpr int kWorldPassOrder = 0;

    RenderSystem();
    ~RenderSystem() override;
    static RenderSystem& Current();

    // Until a backend is set frames are not built at all (a headless run draws nothing); null sets back
    // that state. Tests that look at the drawing set a NullRenderBackend, which keeps the last list.
    void SetBackend(std::unique_ptr<IRenderBackend> backend);
    IRenderBackend& Backend() { return *_backend; }

    // A pass adds screen-space drawing to the frame; lower orders first, then the order added.
    int AddPass(int order, std::function<void(DrawList&)> pass);
    void RemovePass(int id);

    // Saves the next drawn frame as a PNG, then calls done(ok, error).
    void RequestCapture(std::string path, std::function<void(bool, const std::string&)> done);

    // The frame's drawing (also what the Phase::Render hook draws).
    void BuildFrame(DrawList& out);
    void RenderFrame();
    int FramesRendered() const { return _frames; }

    uint64_t AddRenderer(Renderer& r);
    uint64_t AddCamera(Camera& c);
    // Enabled cameras in the order they were enabled.
    std::vector<Camera*> Cameras();

private:
    void DrawWorld(DrawList& out);

    Engine& _engine;
    int _hook = 0;
    std::unique_ptr<IRenderBackend> _backend;
    bool _drawing = false;  // a backend was set
    ComponentRegistry<Renderer> _renderers;
    ComponentRegistry<Camera> _cameras;
    // Scratch of DrawWorld kept across frames: the live renderers and one camera's sorted draws.
    struct DrawItem {
        Renderer* r;
        int order;
        float depth;
        uint64_t creation;
    };
    std::vector<Renderer*> _liveRenderers;
    std::vector<DrawItem> _items;
    struct Pass {
        int id, order;
        std::function<void(DrawList&)> fn;
    };
    std::vector<Pass> _passes;
    int _nextPass = 1;
    struct Capture {
        std::string path;
        std::function<void(bool, const std::string&)> done;
    };
    std::vector<Capture> _captures;
    DrawList _list;
    int _frames = 0;
};

}  // namespace engine::render

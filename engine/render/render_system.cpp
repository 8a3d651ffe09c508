// The render pass: cameras by depth, each drawing its visible renderers in sorting order, then passes.
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/renderer.h"

namespace engine::render {

// Builds and shows a frame when the RenderFrame hook fires. BuildFrame runs the passes in order
// into one draw list; the world itself is a pass, DrawWorld, which asks each live renderer to add
// its drawing for each camera. The backend then draws the list, pending captures read the result,
// and Present comes last. Without a backend set, building and presenting are skipped but captures
// are still answered.
RenderSystem::RenderSystem() : _engine(Engine::Current()), _backend(std::make_unique<NullRenderBackend>()) {
    _hook = _engine.AddHook(HookSlots::RenderFrame, [this] { RenderFrame(); });
    _passes.push_back({_nextPass++, kWorldPassOrder, [this](DrawList& out) { DrawWorld(out); }});
}

RenderSystem::~RenderSystem() {
    // The hook's lambda holds this, so it must not outlive the service.
    _engine.RemoveHook(_hook);
}

RenderSystem& RenderSystem::Current() {
    return Engine::Current().Service<RenderSystem>();
}

void RenderSystem::SetBackend(std::unique_ptr<IRenderBackend> backend) {
    _drawing = backend != nullptr;
    // The null backend stands in so that Backend() and RenderFrame have an object to call;
    // _drawing is what tells the two states apart.
    _backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

int RenderSystem::AddPass(int order, std::function<void(DrawList&)> pass) {
    int id = _nextPass++;
    _passes.push_back({id, order, std::move(pass)});
    // Stability keeps passes of equal order in the order they were added.
    std::stable_sort(_passes.begin(), _passes.end(),
                     [](const Pass& a, const Pass& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::RemovePass(int id) {
    // A pass at kWorldPassOrder stays whatever id is given, so the world's drawing cannot be
    // removed here. An unknown id changes nothing.
    std::erase_if(_passes, [id](const Pass& p) { return p.id == id && p.order != kWorldPassOrder; });
}

void RenderSystem::RequestCapture(std::string path, std::function<void(bool, const std::string&)> done) {
    _captures.push_back({std::move(path), std::move(done)});
}

uint64_t RenderSystem::AddRenderer(Renderer& r) {
    return _renderers.Add(r);
}
uint64_t RenderSystem::AddCamera(Camera& c) {
    return _cameras.Add(c);
}

std::vector<Camera*> RenderSystem::Cameras() {
    auto all = _cameras.Live([](Camera& c) { return c.RegistrationToken(); });
    std::erase_if(all, [](Camera* c) {
        return !c->IsActiveAndEnabled() || c->IsDestroyRequested() || c->GetGameObject().IsDestroyRequested();
    });
    return all;
}

void RenderSystem::DrawWorld(DrawList& out) {
    auto cameras = Cameras();
    // Cameras of equal depth keep the order Cameras() gave them, so the later one draws over the
    // earlier.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    _renderers.Live(_liveRenderers, [](Renderer& r) { return r.RegistrationToken(); });
    for (Camera* cam : cameras) {
        Camera::Projection view = cam->GetProjection(out.screenSize);
        // Skipped before Clip is sent, because the SDL backend reads an empty clip rectangle as no
        // clipping.
        if (view.pixelRect.width <= 0 || view.pixelRect.height <= 0) continue;
        out.Clip(view.pixelRect);
        if (cam->ClearsBackground()) out.Clear(view.pixelRect, cam->BackgroundColor());
        _items.clear();
        LayerMask mask = cam->CullingMask();
        for (Renderer* r : _liveRenderers) {
            // Objects marked for destruction go at the end of the frame, but are not shown in it.
            if (!r->IsActiveAndEnabled() || r->IsDestroyRequested() ||
                r->GetGameObject().IsDestroyRequested() || !mask.Contains(r->GetGameObject().Layer()))
                continue;
            _items.push_back({r, r->SortingOrder(),
                              (view.inverseRotation * (r->GetTransform().Position() - view.position)).z,
                              r->CreationIndex()});
        }
        std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.creation < b.creation;
        });
        for (auto& it : _items) Engine::Guard([&] { it.r->Emit(view, out); }, "renderer");
    }
    // The empty rectangle lifts the last camera's clip, so later passes can draw on the whole
    // screen.
    out.Clip({});
}

void RenderSystem::BuildFrame(DrawList& out) {
    // RenderFrame reuses one list, so the previous frame's commands must go first.
    out.commands.clear();
    out.screenSize = {platform::Screen::Width(), platform::Screen::Height()};
    auto passes = _passes;  // a pass may add or remove passes
    for (auto& p : passes) Engine::Guard([&] { p.fn(out); }, "render pass");
}

void RenderSystem::RenderFrame() {
    if (_drawing) {
        BuildFrame(_list);
        _backend->Draw(_list);
    }
    // Taken out before the loop: a done callback may request another capture, which then waits for
    // the next frame instead of growing the vector being walked.
    auto captures = std::move(_captures);
    _captures.clear();
    for (auto& c : captures) {
        std::string error;
        bool ok = _backend->Capture(c.path, error);
        if (ok)
            Debug::LogFormat("screenshot saved to {}", c.path);
        else
            Debug::LogErrorFormat("screenshot {} failed: {}", c.path, error);
        if (c.done) Engine::Guard([&] { c.done(ok, error); }, "screenshot");
    }
    if (!_drawing) return;
    _backend->Present();
    ++_frames;
}

}  // namespace engine::render

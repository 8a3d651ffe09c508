// The interface service: canvas registry, the per-frame layout hook and the screen-space pass.
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

UISystem::UISystem() : _engine(Engine::Current()), _render(render::RenderSystem::Current()) {
    _hook = _engine.AddHook(HookSlots::UiLayout, [this] {
        UpdateLayout();
        _laidOutFrame = Time::FrameCount();
    });
    _pass = _render.AddPass(kPassOrder, [this](render::DrawList& out) { Draw(out); });
}

// The render service was created first, so it is destroyed after this one.
UISystem::~UISystem() {
    _engine.RemoveHook(_hook);
    _render.RemovePass(_pass);
}

UISystem& UISystem::Current() {
    return Engine::Current().Service<UISystem>();
}

uint64_t UISystem::AddCanvas(Canvas& c) {
    return _canvases.Add(c);
}

const std::vector<Canvas*>& UISystem::RootCanvases() {
    _canvases.Live(_roots, [](Canvas& c) { return c.RegistrationToken(); });
    std::erase_if(_roots, [](Canvas* c) {
        return !c->IsActiveAndEnabled() || c->IsDestroyRequested() ||
               c->GetGameObject().IsDestroyRequested() || !c->IsRootCanvas();
    });
    // Instance ids are unique, so the order is total and a plain sort (no buffer) keeps it stable.
    std::sort(_roots.begin(), _roots.end(), [](Canvas* a, Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->GetGameObject().GetInstanceID() < b->GetGameObject().GetInstanceID();
    });
    return _roots;
}

void UISystem::UpdateLayout() {
    for (Canvas* c : RootCanvases()) Engine::Guard([&] { c->UpdateLayout(); }, "interface layout");
}

void UISystem::Draw(render::DrawList& out) {
    // Only the late-update hooks after the layout and the render hook run between it and the drawing of
    // that frame; drawing at any other time (a test building a frame) lays out first.
    const bool laidOut = _engine.IsInFrame() && _laidOutFrame == Time::FrameCount();
    for (Canvas* c : RootCanvases())
        Engine::Guard([&] { laidOut ? c->DrawLaidOut(out) : c->Draw(out); }, "interface drawing");
}

}  // namespace engine::ui

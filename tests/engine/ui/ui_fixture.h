// Shared set-up for interface tests: a queued platform of a chosen size, canvases and elements.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/input_system.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "support/engine_fixture.h"
#include "tests/engine/platform/platform_fakes.h"

namespace testsupport {

class UiTest : public EngineTest {
public:
    UiTest() {
        auto p = std::make_unique<QueuedPlatform>();
        platform = p.get();
        queue = p->queue;
        engine->Service<engine::platform::InputSystem>().SetBackend(std::move(p));
        auto b = std::make_unique<engine::render::NullRenderBackend>();
        backend = b.get();
        engine::render::RenderSystem::Current().SetBackend(std::move(b));
    }

    // The window size, in effect from the next frame's input step.
    void Resize(int w, int h) {
        platform->size = {w, h};
        Frames(1);
    }
    engine::ui::Canvas* MakeCanvas(const std::string& name, int order = 0) {
        auto* c = engine::GameObject::Create(name)->AddComponent<engine::ui::Canvas>();
        c->SetSortingOrder(order);
        return c;
    }
    // An element with a rect node placed by anchors, pivot, anchored position and size delta.
    engine::GameObject* Element(const std::string& name, engine::GameObject& parent,
                                engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector2 pivot,
                                engine::Vector2 position, engine::Vector2 size) {
        auto* go = engine::GameObject::Create(name, &parent.GetTransform());
        auto* n = go->AddComponent<engine::ui::RectNode>();
        n->SetAnchors(anchorMin, anchorMax);
        n->SetPivot(pivot);
        n->SetSizeDelta(size);
        n->SetAnchoredPosition(position);
        return go;
    }
    // A centred element of the given size with an image of its own texture (so each draws as its own
    // command, named after the element).
    engine::ui::Image* Picture(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                               engine::Vector2 size) {
        auto* go = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        auto* img = go->AddComponent<engine::ui::Image>();
        img->SetSprite(engine::render::Sprite::Create(engine::render::Texture::Create(4, 4)));
        textures[img->GetSprite()->texture.get()] = name;
        return img;
    }
    // Element names of the textured triangle commands of the last frame, in order.
    std::vector<std::string> DrawnOrder() const {
        std::vector<std::string> out;
        for (auto& c : backend->LastFrame().commands)
            if (c.kind == engine::render::DrawCommand::Kind::Triangles && c.texture)
                out.push_back(textures.at(c.texture.get()));
        return out;
    }
    void Pointer(int frame, engine::platform::PlatformEvent::Type type, engine::Vector2 p, int id = 0) {
        (*queue)[frame].push_back(engine::platform::PlatformEvent::Pointer(type, id, p));
    }
    // A press on `frame` and a release at the same place on the next frame.
    void Tap(int frame, engine::Vector2 p) {
        Pointer(frame, engine::platform::PlatformEvent::Type::PointerDown, p);
        Pointer(frame + 1, engine::platform::PlatformEvent::Type::PointerUp, p);
    }

    QueuedPlatform* platform;
    std::shared_ptr<std::map<int, std::vector<engine::platform::PlatformEvent>>> queue;
    engine::render::NullRenderBackend* backend;
    std::map<const engine::render::Texture*, std::string> textures;
};

}  // namespace testsupport

// The shield's look.
#include "game/meta/boosters/shild_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/texture_painter.h"
#include "game/foundation/executable.h"

namespace game::meta {

namespace {
// Draws the shield and fades it in and out. Awake settles which renderer is used and leaves it
// hidden, then Show and Hide each start a timed animation that feeds SetDisolve, the one place
// where the look changes. The single animation handle is shared by both, so starting one direction
// stops the other.
std::shared_ptr<engine::render::Sprite> Ring() {
    static auto sprite =
        engine::render::TexturePainter::MakeSpritePaintedOnUse(100, 100, [](engine::render::Texture& t) {
            engine::render::TexturePainter::Ring(t, {50, 50}, 47, 6, engine::Color{0.45f, 0.9f, 1, 1});
            engine::render::TexturePainter::FillCircle(t, {50, 50}, 44, engine::Color{0.45f, 0.9f, 1, 0.18f});
        });
    return sprite;
}
}  // namespace

void ShildView::Awake() {
    // A renderer given before Awake is kept. Otherwise one on the object is used, and only when
    // there is none is a renderer with the painted ring added.
    if (!_renderer) {
        _renderer = GetGameObject().GetComponent<engine::render::SpriteRenderer>();
        if (!_renderer) {
            auto* r = GetGameObject().AddComponent<engine::render::SpriteRenderer>();
            r->SetSprite(Ring());
            r->SetSortingOrder(22);
            _renderer = r;
        }
    }
    _renderer->SetEnabled(false);
    SetDisolve(DISOLVE_MAX);
}

void ShildView::OnDestroy() {
    // The animation callbacks capture this view, so they must not outlive it.
    StopAnimation();
}

void ShildView::StopAnimation() {
    if (_animation) _animation->Dispose();
    _animation.reset();
}

void ShildView::Show() {
    StopAnimation();
    if (engine::render::SpriteRenderer* r = _renderer.Get()) r->SetEnabled(true);
    // Progress runs from 0 to 1 while the dissolve runs from 1 to 0: at progress 0.25 the dissolve
    // is 0.75 and the alpha 0.25.
    _animation = foundation::Executable::Lerp01(
        _animationTime, [this](float p) { SetDisolve(DISOLVE_MAX - std::clamp(p, 0.0f, 1.0f)); });
}

void ShildView::Hide() {
    StopAnimation();
    // The renderer is switched off only when the fade has ended, so IsShown stays true while the
    // shield dissolves.
    _animation = foundation::Executable::Lerp01(
        _animationTime, [this](float p) { SetDisolve(std::clamp(p, 0.0f, 1.0f)); },
        [this] {
            if (engine::render::SpriteRenderer* r = _renderer.Get()) r->SetEnabled(false);
        });
}

void ShildView::SetDisolve(float value) {
    // Stored before the renderer is tested, so Disolve reports the value even when there is
    // nothing to draw on.
    _disolve = value;
    engine::render::SpriteRenderer* r = _renderer.Get();
    if (!r) return;
    r->GetMaterial().SetFloat(DISOLVE, value);
    // The sprite path has no dissolve shader: the shield fades with it instead.
    engine::Color c = r->GetColor();
    c.a = 1 - value;
    r->SetColor(c);
}

bool ShildView::IsShown() const {
    engine::render::SpriteRenderer* r = _renderer.Get();
    return r && r->Enabled();
}

}  // namespace game::meta

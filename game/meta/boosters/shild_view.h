// The shield drawn over the hero while the shield booster runs: it dissolves in and out.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/disposable.h"

namespace game::meta {

class ShildView final : public engine::Component {
public:
    static constexpr const char* DISOLVE = "_Disolve";
    static constexpr float DISOLVE_MAX = 1;  // fully dissolved: invisible
    static constexpr float DISOLVE_MIN = 0;  // fully shown

    // The shield's renderer; without one the view draws a ring of its own on its object.
    void SetRenderer(engine::render::SpriteRenderer& renderer) { _renderer = &renderer; }
    void SetAnimationTime(float seconds) { _animationTime = seconds; }

    void Awake() override;
    void OnDestroy() override;
    // Each replaces an animation still running, so a shield shown again while it dissolves stays.
    void Show();
    void Hide();

    float Disolve() const { return _disolve; }
    bool IsShown() const;

private:
    void SetDisolve(float value);
    void StopAnimation();

    engine::Ref<engine::render::SpriteRenderer> _renderer;
    float _animationTime = 0.7f;
    float _disolve = DISOLVE_MAX;
    engine::rx::DisposablePtr _animation;
};

}  // namespace game::meta

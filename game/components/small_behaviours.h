// Small behaviours that act only through their engine callbacks: turning an object by screen drags,
// setting an animator parameter, and a random colour or sprite for a renderer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/platform/pointer_handlers.h"
#include "engine/render/sprite_renderer.h"

namespace game::components {

// Put it on an object with a pointer target: horizontal drags turn the target about world up, vertical
// ones about world right.
class RotateObjectWithScreenInput final : public engine::Component,
                                          public engine::platform::IBeginDragHandler,
                                          public engine::platform::IDragHandler,
                                          public engine::platform::IEndDragHandler {
public:
    void SetTarget(engine::GameObject* target, float sensitivity = 1) {
        _target = target;
        _sensitivity = sensitivity;
    }
    void Start() override;
    void OnBeginDrag(const engine::platform::PointerEventData&) override {}
    void OnDrag(const engine::platform::PointerEventData& data) override;
    void OnEndDrag(const engine::platform::PointerEventData&) override {}
    engine::Quaternion GetHorizontalRotation(float angle) const;
    engine::Quaternion GetVerticalRotation(float angle) const;
    float ScreenHeightCoeff() const { return _screenHeightCoeff; }

private:
    engine::Ref<engine::GameObject> _target;
    float _sensitivity = 1;
    float _screenHeightCoeff = 0;
};

class AnimatorParameterSetter final : public engine::Component {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    void SetDef(engine::anim::Animator* animator, ParameterType type, std::string name, std::string value) {
        _animator = animator;
        _type = type;
        _name = std::move(name);
        _value = std::move(value);
    }
    // Sets the parameter from its text; a value that does not read as the type sets nothing.
    void OnEnable() override;

private:
    engine::Ref<engine::anim::Animator> _animator;
    ParameterType _type = ParameterType::Float;
    std::string _name, _value;
};

class RandomRenderColor final : public engine::Component {
public:
    void SetDef(engine::render::SpriteRenderer* renderer, std::vector<engine::Color> colors) {
        _renderer = renderer;
        _colors = std::move(colors);
    }
    void OnEnable() override;

private:
    std::vector<engine::Color> _colors;
    engine::Ref<engine::render::SpriteRenderer> _renderer;
};

class RandomRenderSprite final : public engine::Component {
public:
    void SetDef(engine::render::SpriteRenderer* renderer,
                std::vector<std::shared_ptr<engine::render::Sprite>> sprites) {
        _renderer = renderer;
        _sprites = std::move(sprites);
    }
    // A random sprite, flipped on each axis at random.
    void OnEnable() override;

private:
    std::vector<std::shared_ptr<engine::render::Sprite>> _sprites;
    engine::Ref<engine::render::SpriteRenderer> _renderer;
};

}  // namespace game::components

// The small behaviours.
#include "game/components/small_behaviours.h"

#include <charconv>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"

namespace game::components {

namespace {

// Holds small components driven by engine callbacks: a drag turns a target, and enabling an object
// sets an animator parameter or picks a random look. Each of them returns early when the object it
// acts on is gone. The two text readers report success apart from the value read, so text that
// does not fit its type never reaches the animator.
template <class T>
bool Parse(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: as an int, "12" reads, while "12x", "1.5" and an empty text
    // fail.
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseBool(const std::string& text, bool& value) {
    std::string lower;
    for (char c : text) lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    // The comma returns true for "text understood", whatever the value; "FALSE" therefore sets
    // value to false and still succeeds.
    if (lower == "true") return value = true, true;
    if (lower == "false") return value = false, true;
    return false;
}

}  // namespace

void RotateObjectWithScreenInput::Start() {
    // A fractional ratio: a whole-number one is 0 on every portrait screen and would switch the vertical
    // turn off.
    const float height = static_cast<float>(engine::platform::Screen::Height());
    // A 720 × 1280 screen gives 0.5625. It is measured once, so a later change of screen shape
    // does not alter it.
    _screenHeightCoeff = height > 0 ? static_cast<float>(engine::platform::Screen::Width()) / height : 0;
}

engine::Quaternion RotateObjectWithScreenInput::GetHorizontalRotation(float angle) const {
    return engine::Quaternion::AngleAxis(angle, engine::Vector3::Up());
}

engine::Quaternion RotateObjectWithScreenInput::GetVerticalRotation(float angle) const {
    return engine::Quaternion::AngleAxis(angle, engine::Vector3::Right());
}

void RotateObjectWithScreenInput::OnDrag(const engine::platform::PointerEventData& data) {
    engine::GameObject* target = _target.Get();
    if (!target) return;
    engine::Transform& t = target->GetTransform();
    const float dt = engine::Time::DeltaTime();
    // Multiplying from the left turns about the world's axes, not the target's own. With
    // sensitivity 10, a drag of 20 to the right and a frame of 0.02, the angle is -4.
    t.SetRotation(GetHorizontalRotation(_sensitivity * -data.delta.x * dt) * t.Rotation());
    // Reads the rotation again, so the vertical turn builds on the horizontal one just stored.
    t.SetRotation(GetVerticalRotation(data.delta.y * _screenHeightCoeff * _sensitivity * dt) * t.Rotation());
}

void AnimatorParameterSetter::OnEnable() {
    engine::anim::Animator* animator = _animator.Get();
    if (!animator) return;
    switch (_type) {
        case ParameterType::Float:
            if (float v = 0; Parse(_value, v)) animator->SetFloat(_name, v);
            break;
        case ParameterType::Int:
            if (int v = 0; Parse(_value, v)) animator->SetInteger(_name, v);
            break;
        case ParameterType::Bool:
            if (bool v = false; ParseBool(_value, v)) animator->SetBool(_name, v);
            break;
        case ParameterType::Trigger:
            // A trigger carries no value, so _value is ignored here.
            animator->SetTrigger(_name);
            break;
    }
}

void RandomRenderColor::OnEnable() {
    engine::render::SpriteRenderer* renderer = _renderer.Get();
    if (!renderer || _colors.empty()) return;
    // The index relies on Range leaving out its upper bound: three colours need 0 to 2.
    renderer->SetColor(
        _colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_colors.size())))]);
}

void RandomRenderSprite::OnEnable() {
    engine::render::SpriteRenderer* renderer = _renderer.Get();
    if (!renderer || _sprites.empty()) return;
    const int i = engine::Random::Range(0, static_cast<int>(_sprites.size()));
    const float u = engine::Random::Value(), v = engine::Random::Value();
    renderer->SetSprite(_sprites[static_cast<size_t>(i)]);
    // Both flips are written either way, so a flip from an earlier enabling does not linger.
    renderer->SetFlipX(u > 0.5f);
    renderer->SetFlipY(v > 0.5f);
}

}  // namespace game::components

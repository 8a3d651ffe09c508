// Picking a slider's value from where the pointer is on its track.
#include "game/screens/dev/dev_slider.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace game::screens {

// Turns a press or drag on the track into a value within the configured range. Pick maps the
// pointer to a share of the track's width, and SetValue clamps, stores, moves the handle and then
// raises Changed, so listeners find the slider already up to date. Setting the value it already
// has does nothing.
void DevSlider::SetValue(float value) {
    const float v = std::clamp(value, _def.minValue, _def.maxValue);
    if (v == _value) return;
    _value = v;
    PlaceHandle();
    Changed.Invoke(_value);
}

void DevSlider::Pick(engine::Vector2 screenPoint) {
    const auto* track = GetComponent<engine::ui::RectNode>();
    if (!track) return;
    const engine::Rect r = track->LocalRect();
    if (!(r.width > 0)) return;
    // A pointer dragged past an end is held to that end; a quarter of the way along a 0 to 1000
    // range picks 250.
    const float share = std::clamp((track->ScreenToLocal(screenPoint).x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(_def.minValue + (_def.maxValue - _def.minValue) * share);
}

void DevSlider::PlaceHandle() {
    engine::ui::RectNode* handle = _def.handle.Get();
    const auto* track = GetComponent<engine::ui::RectNode>();
    if (!handle || !track) return;
    const float span = _def.maxValue - _def.minValue;
    // An empty range would divide by zero, so the handle rests at the left end.
    const float share = span > 0 ? (_value - _def.minValue) / span : 0;
    handle->SetAnchorMin({share, 0.5f});
    handle->SetAnchorMax({share, 0.5f});
}

}  // namespace game::screens

// The level map's touches.
#include "game/play/main_menu_input_panel.h"

#include <cmath>

#include "engine/platform/screen.h"

namespace game::play {

// Turns pointer events into the map's scroll, tap and touch events, scaling drags by the screen
// height that Start measures. The divisor stays 1 when dpi or height is not positive.
void MainMenuInputPanel::Start() {
    const float dpi = engine::platform::Screen::Dpi();
    const float height = static_cast<float>(engine::platform::Screen::Height());
    _sizeCoeff = dpi > 0 && height > 0 ? height / dpi : 1.0f;
}

void MainMenuInputPanel::InvokeScrolling(float delta) {
    if (std::abs(delta) > kMinScroll) Scrolling(delta);
}

void MainMenuInputPanel::OnDrag(const engine::platform::PointerEventData& data) {
    // At 1920 pixels and 480 dpi the divisor is 4, so a 40-pixel drag with sensitivity 1 scrolls
    // by 10.
    InvokeScrolling(data.delta.y / _sizeCoeff * _sencetivity);
}

void MainMenuInputPanel::OnPointerDown(const engine::platform::PointerEventData&) {
    TouchStarted();
}

void MainMenuInputPanel::OnPointerUp(const engine::platform::PointerEventData& data) {
    // A release that ends a drag is no tap; a tap is raised before TouchEnded.
    if (!data.dragging) Clicked(data.position);
    TouchEnded();
}

}  // namespace game::play

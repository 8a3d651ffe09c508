// Static screen facade over the current engine's input service.
#include "engine/platform/screen.h"

#include "engine/platform/input_system.h"

namespace engine::platform {

namespace {
InputSystem& S() {
    return Engine::Current().Service<InputSystem>();
}
}  // namespace

int Screen::Width() {
    return S().ScreenSize().x;
}
int Screen::Height() {
    return S().ScreenSize().y;
}
float Screen::Dpi() {
    return S().Dpi();
}
void Screen::SetFallbackDpi(float dpi) {
    S().SetFallbackDpi(dpi);
}

}  // namespace engine::platform

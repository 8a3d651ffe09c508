// Static input facade over the current engine's input service.
#include "engine/platform/input.h"

#include "engine/platform/input_system.h"

namespace engine::platform {

namespace {
// Forwards each static query to the InputSystem service of the current engine. The service is
// asked for on each call and nothing is cached here, so the answers follow whichever engine is
// current, and there must be one when a query is made.
InputSystem& S() {
    return Engine::Current().Service<InputSystem>();
}
}  // namespace

int Input::TouchCount() {
    return static_cast<int>(S().Touches().size());
}
Touch Input::GetTouch(int index) {
    const auto& t = S().Touches();
    // An index outside the list, negative ones included, gives a default Touch rather than reading
    // out of bounds.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
bool Input::GetMouseButton(int button) {
    return S().MouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return S().MouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return S().MouseButtonUp(button);
}
Vector2 Input::MousePosition() {
    return S().MousePosition();
}
Vector2 Input::MouseScrollDelta() {
    return S().MouseScrollDelta();
}
bool Input::GetKey(KeyCode key) {
    return S().Key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return S().KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return S().KeyUp(key);
}
bool Input::AnyKeyDown() {
    return S().AnyKeyDown();
}
bool Input::AnyKey() {
    return S().AnyKey();
}

}  // namespace engine::platform

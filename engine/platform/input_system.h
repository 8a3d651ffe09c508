// Per-engine input service: polls the platform once a frame, keeps touches, mouse and keys, forwards
// focus, pause and quit, and hands pointer events to the event system.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/platform_backend.h"
#include "engine/platform/scripted_input.h"
#include "engine/platform/touch.h"

namespace engine::platform {

class InputSystem final : public EngineService {
public:
    static constexpr float kDefaultFallbackDpi = 160.0f;

    InputSystem();
    ~InputSystem() override;

    // The window system; a NullPlatformBackend until one is set.
    void SetBackend(std::unique_ptr<IPlatformBackend> backend);
    IPlatformBackend& Backend() { return *_backend; }
    // Scripted drags and taps, replayed after the platform's own events of each frame.
    void SetScript(ScriptedInput script) { _script = std::move(script); }
    const ScriptedInput& Script() const { return _script; }

    // Runs in Phase::Input; public so a test can feed events without a backend.
    void Process(const std::vector<PlatformEvent>& events);

    const std::vector<Touch>& Touches() const { return _touches; }
    bool MouseButton(int b) const { return b >= 0 && b < 3 && _mouseHeld[b]; }
    bool MouseButtonDown(int b) const { return b >= 0 && b < 3 && _mouseDown[b]; }
    bool MouseButtonUp(int b) const { return b >= 0 && b < 3 && _mouseUp[b]; }
    Vector2 MousePosition() const { return _mousePosition; }
    // Wheel notches turned this frame (y > 0: away from the user).
    Vector2 MouseScrollDelta() const { return _mouseScrollDelta; }
    bool Key(KeyCode k) const { return _keyHeld[Index(k)]; }
    bool KeyDown(KeyCode k) const { return _keyDown[Index(k)]; }
    bool KeyUp(KeyCode k) const { return _keyUp[Index(k)]; }
    bool AnyKeyDown() const;
    // A key or a mouse button is held this frame.
    bool AnyKey() const;

    Vector2Int ScreenSize() const { return _screenSize; }
    // The display's dots per inch, or the fallback when it does not report them.
    float Dpi() const { return _reportedDpi > 0 ? _reportedDpi : _fallbackDpi; }
    void SetFallbackDpi(float dpi) { _fallbackDpi = dpi > 0 ? dpi : kDefaultFallbackDpi; }

private:
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    void BeginFrame();
    // Deferred: the event waits for the next frame (a touch changes phase at most once a frame).
    // Dropped: it means nothing (a move of a pointer that is not down, a second press).
    enum class Applied { Yes, Deferred, Dropped };
    Applied ApplyPointer(const PlatformEvent& e);
    Touch* FindTouch(int id);

    Engine& _engine;
    int _hook = 0;
    std::unique_ptr<IPlatformBackend> _backend;
    ScriptedInput _script;
    std::vector<PlatformEvent> _deferred;

    std::vector<Touch> _touches;
    std::array<bool, 3> _mouseHeld{}, _mouseDown{}, _mouseUp{};
    Vector2 _mousePosition;
    Vector2 _mouseScrollDelta;
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::array<bool, kKeys> _keyHeld{}, _keyDown{}, _keyUp{};
    Vector2Int _screenSize;
    float _reportedDpi = 0;
    float _fallbackDpi = kDefaultFallbackDpi;
};

}  // namespace engine::platform

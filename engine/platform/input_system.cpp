// Digests platform events into this frame's touches, mouse and key state.
#include "engine/platform/input_system.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/platform/event_system.h"
#include "engine/platform/null_platform_backend.h"
#include "engine/platform/quit_signals.h"

namespace engine::platform {

// Collects platform events once per frame and turns them into the touch, mouse and key state that
// others read. The hook registered here polls the backend, hands the list to the script, adds a
// quit event after a signal and calls Process. That resets the per-frame flags, applies each event
// and only then passes the accepted pointer events to the EventSystem. Pointer events that come
// too early for their touch's phase wait in _deferred for the next frame. The hook captures this,
// so the destructor has to remove it.
InputSystem::InputSystem() : _engine(Engine::Current()), _backend(std::make_unique<NullPlatformBackend>()) {
    _screenSize = _backend->ScreenSize();
    _reportedDpi = _backend->ReportedDpi();
    _hook = _engine.AddHook(HookSlots::PlatformInput, [this] {
        std::vector<PlatformEvent> events;
        _backend->PollEvents(events);
        _script.EventsForFrame(Time::FrameCount(), events);
        // A termination signal quits like a closed window (see quit_signals.h).
        if (QuitSignalReceived()) {
            PlatformEvent quit;
            quit.type = PlatformEvent::Type::Quit;
            events.push_back(quit);
        }
        Process(events);
    });
}

InputSystem::~InputSystem() {
    _engine.RemoveHook(_hook);
}

void InputSystem::SetBackend(std::unique_ptr<IPlatformBackend> backend) {
    // Null falls back to the null backend, so _backend can be used without a check. Size and DPI
    // are read at once, or the old backend's values would last until the next frame.
    _backend = backend ? std::move(backend) : std::make_unique<NullPlatformBackend>();
    _screenSize = _backend->ScreenSize();
    _reportedDpi = _backend->ReportedDpi();
}

bool InputSystem::AnyKeyDown() const {
    return std::any_of(_keyDown.begin(), _keyDown.end(), [](bool b) { return b; }) ||
           std::any_of(_mouseDown.begin(), _mouseDown.end(), [](bool b) { return b; });
}

bool InputSystem::AnyKey() const {
    return std::any_of(_keyHeld.begin(), _keyHeld.end(), [](bool b) { return b; }) ||
           std::any_of(_mouseHeld.begin(), _mouseHeld.end(), [](bool b) { return b; });
}

Touch* InputSystem::FindTouch(int id) {
    for (auto& t : _touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void InputSystem::BeginFrame() {
    // An ended touch stays visible for the rest of its frame and goes here, which frees its finger
    // id for a new press in this frame.
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::Zero();
    }
    _mouseDown = {};
    _mouseUp = {};
    _mouseScrollDelta = Vector2::Zero();
    _keyDown = {};
    _keyUp = {};
    _screenSize = _backend->ScreenSize();
    _reportedDpi = _backend->ReportedDpi();
}

InputSystem::Applied InputSystem::ApplyPointer(const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    Touch* t = FindTouch(e.pointerId);
    switch (e.type) {
        case T::PointerDown:
            // A press for a touch that ended in this frame waits until BeginFrame has removed it;
            // one for a touch still down is a duplicate and is dropped.
            if (t) return t->phase == TouchPhase::Ended ? Applied::Deferred : Applied::Dropped;
            _touches.push_back({e.pointerId, e.position, Vector2::Zero(), TouchPhase::Began});
            return Applied::Yes;
        case T::PointerMove:
            if (!t) return Applied::Dropped;
            if (t->phase == TouchPhase::Ended) return Applied::Deferred;
            // Several moves in a frame add up: x going from 10 to 14 and then to 20 gives a delta
            // of 10. The phase stays Began if the press came in this frame.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            return Applied::Yes;
        case T::PointerUp:
            if (!t) return Applied::Dropped;
            if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended) return Applied::Deferred;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
            return Applied::Yes;
        default:
            return Applied::Dropped;
    }
}

void InputSystem::Process(const std::vector<PlatformEvent>& incoming) {
    using T = PlatformEvent::Type;
    BeginFrame();
    // Events held back earlier go first, which keeps each pointer's events in order.
    std::vector<PlatformEvent> events = std::move(_deferred);
    _deferred.clear();
    events.insert(events.end(), incoming.begin(), incoming.end());

    // Pointer events go to the event system as they came; touches take at most one phase change per
    // frame, so a press and release within one frame still shows a Began frame and an Ended frame.
    std::vector<int> blocked;
    std::vector<PlatformEvent> dispatched;
    for (const auto& e : events) {
        switch (e.type) {
            case T::PointerDown:
            case T::PointerMove:
            case T::PointerUp: {
                // Once one event of a pointer is deferred, its later ones must wait too, or they
                // would overtake it. Down, up, down, up arriving in one frame gives Began in frame
                // 1, Ended in frame 2, Began in frame 3 and Ended in frame 4.
                bool isBlocked = std::find(blocked.begin(), blocked.end(), e.pointerId) != blocked.end();
                Applied applied = isBlocked ? Applied::Deferred : ApplyPointer(e);
                if (applied == Applied::Dropped) continue;
                if (applied == Applied::Deferred) {
                    if (!isBlocked) blocked.push_back(e.pointerId);
                    _deferred.push_back(e);
                    continue;
                }
                // Pointer 0 doubles as the left mouse button, which is why the button events below
                // accept only 1 and 2.
                if (e.pointerId == 0) {
                    _mousePosition = e.position;
                    if (e.type == T::PointerDown) _mouseHeld[0] = _mouseDown[0] = true;
                    if (e.type == T::PointerUp) {
                        _mouseHeld[0] = false;
                        _mouseUp[0] = true;
                    }
                }
                dispatched.push_back(e);
                break;
            }
            case T::MouseMove:
                _mousePosition = e.position;
                break;
            case T::MouseWheel:
                _mouseScrollDelta += e.scroll;
                _mousePosition = e.position;
                break;
            case T::MouseButtonDown:
            case T::MouseButtonUp:
                if (e.button > 0 && e.button < 3) {
                    bool down = e.type == T::MouseButtonDown;
                    (down ? _mouseDown : _mouseUp)[e.button] = true;
                    _mouseHeld[e.button] = down;
                }
                break;
            case T::KeyDown:
                if (e.key != KeyCode::None && e.key < KeyCode::Count) {
                    _keyDown[Index(e.key)] = !_keyHeld[Index(e.key)];
                    _keyHeld[Index(e.key)] = true;
                }
                break;
            case T::KeyUp:
                // Keys are not deferred: a press and release in one frame set both the down and
                // the up flag and leave the key not held. A release of a key that is not held is
                // ignored.
                if (e.key != KeyCode::None && e.key < KeyCode::Count && _keyHeld[Index(e.key)]) {
                    _keyHeld[Index(e.key)] = false;
                    _keyUp[Index(e.key)] = true;
                }
                break;
            case T::Focus:
                // Focus is passed on only when it differs from the engine's own state, pause each
                // time it arrives.
                if (e.flag != _engine.IsFocused()) _engine.SendApplicationFocus(e.flag);
                break;
            case T::Pause:
                _engine.SendApplicationPause(e.flag);
                break;
            case T::Quit:
                Application::Quit();
                break;
        }
    }
    // Dispatching after the loop lets handlers see the input state of the whole frame, not a
    // half-applied one.
    if (auto* es = _engine.FindService<EventSystem>())
        for (const auto& e : dispatched) es->Dispatch(e);
}

}  // namespace engine::platform

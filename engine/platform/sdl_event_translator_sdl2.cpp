// SDL2 event translation.
#include <SDL.h>

#include "engine/platform/sdl_event_translator.h"

namespace engine::platform {

namespace {

// Turns one SDL event into at most one platform event, with positions converted to pixels counted
// from the bottom-left corner. The translator remembers the left button, the fingers that are down
// and the paused state, and uses them to drop repeated changes and to give a finger the same
// pointer id from press to release. Events therefore have to pass through one translator in the
// order they arrived. The mouse is pointer 0 and shares the id range with the fingers.
KeyCode MapKey(SDL_Keycode k) {
    // The three range mappings need KeyCode to list its letters, digits and function keys
    // consecutively in SDL's order: SDLK_c is 2 past SDLK_a and becomes KeyCode::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        default:
            return KeyCode::None;
    }
}

}  // namespace

// Gives the pointer id of a finger, or -1 for an unknown finger when create is false. A finger
// already in the map keeps its id even when create is true.
int SdlEventTranslator::FingerPointer(long long fingerId, bool create) {
    auto it = _fingers.find(fingerId);
    if (it != _fingers.end()) return it->second;
    if (!create) return -1;
    // The lowest id not held by another finger or by the pressed mouse.
    for (int id = 0;; ++id) {
        // With the mouse pressed and one finger on id 1, the next finger gets 2; with nothing
        // pressed the first finger gets 0.
        bool used = (_mouseDown && id == 0);
        for (auto& [f, p] : _fingers) used = used || p == id;
        // Ids are reused: when fingers 0 and 1 are down and 0 lifts, the next press is 0 again.
        if (!used) return _fingers[fingerId] = id;
    }
}

void SdlEventTranslator::Translate(const SDL_Event& e, Vector2Int screen, std::vector<PlatformEvent>& out) {
    using T = PlatformEvent::Type;
    float h = static_cast<float>(screen.y);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports a touch as a mouse event under this id. The finger cases below
            // handle the touch, so letting it through would make two pointers of one finger.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // SDL counts y from the top: on a screen 800 high, y 100 becomes 700.
            Vector2 p{static_cast<float>(e.button.x), h - static_cast<float>(e.button.y)};
            if (e.button.button == SDL_BUTTON_LEFT) {
                // Lets presses and releases through only in alternation; a release with no press
                // before it is dropped.
                if (down == _mouseDown) return;
                _mouseDown = down;
                out.push_back(PlatformEvent::Pointer(down ? T::PointerDown : T::PointerUp, 0, p));
            } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
                PlatformEvent m = PlatformEvent::Pointer(down ? T::MouseButtonDown : T::MouseButtonUp, 0, p);
                m.button = e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                out.push_back(m);
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Vector2 p{static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y)};
            // Only the left button makes this a PointerMove; with just the right or middle button
            // held it is still a MouseMove.
            out.push_back(PlatformEvent::Pointer(_mouseDown ? T::PointerMove : T::MouseMove, 0, p));
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports the opposite sign, so -1 away from the user becomes 1 and y
            // keeps its meaning in both modes.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Vector2 scroll{static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip};
            Vector2 p{static_cast<float>(e.wheel.mouseX), h - static_cast<float>(e.wheel.mouseY)};
            out.push_back(PlatformEvent::Wheel(scroll, p));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the screen: on 450 by 800, (0.5, 0.25) becomes
            // (225, 600).
            Vector2 p{e.tfinger.x * static_cast<float>(screen.x), h - e.tfinger.y * h};
            int id = FingerPointer(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            // A motion or release of a finger whose press was not seen has no pointer to belong
            // to.
            if (id < 0) return;
            T type = e.type == SDL_FINGERDOWN ? T::PointerDown
                     : e.type == SDL_FINGERUP ? T::PointerUp
                                              : T::PointerMove;
            // Comes after the id lookup, so the release still carries the id while the next finger
            // may take it.
            if (e.type == SDL_FINGERUP) _fingers.erase(static_cast<long long>(e.tfinger.fingerId));
            out.push_back(PlatformEvent::Pointer(type, id, p));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system repeats a held key; passing that on would report a new press each time.
            if (e.key.repeat) return;
            PlatformEvent k;
            k.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
            k.key = MapKey(e.key.keysym.sym);
            // Keys that MapKey does not know end here.
            if (k.key != KeyCode::None) out.push_back(k);
            return;
        }
        case SDL_WINDOWEVENT: {
            PlatformEvent w;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    w.type = T::Focus;
                    w.flag = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    w.type = T::Focus;
                    w.flag = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Pause is sent only on a change of _minimised, whereas focus events pass
                    // through each time.
                    if (_minimised) return;
                    _minimised = true;
                    w.type = T::Pause;
                    w.flag = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // A minimised window may come back maximised, so both events can resume;
                    // maximising a window that was not minimised is no resume.
                    if (!_minimised) return;
                    _minimised = false;
                    w.type = T::Pause;
                    w.flag = false;
                    break;
                default:
                    return;
            }
            out.push_back(w);
            return;
        }
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND: {
            bool bg = e.type == SDL_APP_DIDENTERBACKGROUND;
            // Shares _minimised with the window events, so a minimise followed by a move to the
            // background gives one Pause, not two.
            if (bg == _minimised) return;
            _minimised = bg;
            PlatformEvent p;
            p.type = T::Pause;
            p.flag = bg;
            out.push_back(p);
            return;
        }
        case SDL_QUIT: {
            PlatformEvent q;
            q.type = T::Quit;
            out.push_back(q);
            return;
        }
        default:
            return;
    }
}

}  // namespace engine::platform

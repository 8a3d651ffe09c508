// SDL2 mouse events for tests, run through the real event translator.
#include <SDL.h>

#include <cmath>
#include <memory>

#include "engine/platform/sdl_event_translator.h"
#include "tests/engine/platform/mouse_events.h"

namespace testsupport {

namespace {

using engine::Vector2;

// Fills in raw SDL events for drags, clicks and wheel turns and passes them through the real
// translator, so tests get what a window would deliver. Each Add function adds its results to the
// lists of the frames that are to deliver them. Tests count y up from the bottom and SDL counts it
// down from the top, so y is turned over here: on a screen 800 high, 210 becomes 590.
SDL_Event Button(Uint32 type, Vector2 p, int screenHeight) {
    SDL_Event e{};
    e.type = type;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Sint32>(std::lround(p.x));
    e.button.y = static_cast<Sint32>(std::lround(static_cast<float>(screenHeight) - p.y));
    return e;
}

SDL_Event Motion(Vector2 p, int screenHeight) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<Sint32>(std::lround(p.x));
    e.motion.y = static_cast<Sint32>(std::lround(static_cast<float>(screenHeight) - p.y));
    return e;
}

// One translator per screen, as one window has one.
engine::platform::SdlEventTranslator& Translator() {
    // Lives until the program ends, so any state it keeps passes from one gesture to the next;
    // drags and clicks therefore finish with a release.
    static engine::platform::SdlEventTranslator t;
    return t;
}

}  // namespace

void AddMouseDrag(FrameEvents& out, int frame, Vector2 from, Vector2 to, int steps,
                  engine::Vector2Int screen) {
    auto& t = Translator();
    t.Translate(Button(SDL_MOUSEBUTTONDOWN, from, screen.y), screen, out[frame]);
    // Starts at 1 because the press already stands at the start point: from 100 to 300 in 5 steps
    // gives 140, 180, 220, 260 and 300.
    for (int k = 1; k <= steps; ++k)
        t.Translate(
            Motion(Vector2::Lerp(from, to, static_cast<float>(k) / static_cast<float>(steps)), screen.y),
            screen, out[frame + k]);
    t.Translate(Button(SDL_MOUSEBUTTONUP, to, screen.y), screen, out[frame + steps + 1]);
}

void AddMouseClick(FrameEvents& out, int frame, Vector2 at, engine::Vector2Int screen) {
    auto& t = Translator();
    t.Translate(Button(SDL_MOUSEBUTTONDOWN, at, screen.y), screen, out[frame]);
    t.Translate(Button(SDL_MOUSEBUTTONUP, at, screen.y), screen, out[frame + 1]);
}

void AddMouseWheel(FrameEvents& out, int frame, Vector2 notches, Vector2 at, bool flipped,
                   engine::Vector2Int screen) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = 0;
    // SDL negates the values of a flipped wheel, so 2 notches go in as -2 and the direction field
    // tells the translator to undo it.
    const int sign = flipped ? -1 : 1;
    e.wheel.x = sign * static_cast<Sint32>(std::lround(notches.x));
    e.wheel.y = sign * static_cast<Sint32>(std::lround(notches.y));
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = static_cast<Sint32>(std::lround(at.x));
    e.wheel.mouseY = static_cast<Sint32>(std::lround(static_cast<float>(screen.y) - at.y));
    Translator().Translate(e, screen, out[frame]);
}

}  // namespace testsupport

// SDL2 event polling for the game window.
#include <SDL.h>

#include "engine/platform/sdl_platform_backend.h"

namespace engine::platform {

namespace {
// Drains SDL's event queue into platform events, translating each against the drawable size read
// once per call, and keeps the display's dots per inch current: measured at construction and again
// when the window changes display, with 0 meaning unknown.
float DisplayDpi(SDL_Window* w) {
    float ddpi = 0;
    int display = w ? SDL_GetWindowDisplayIndex(w) : 0;
    // A negative index means the window's display could not be found, so the first display is
    // measured instead.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) != 0) return 0;
    return ddpi > 0 && ddpi < 10000 ? ddpi : 0;
}
}  // namespace

SdlPlatformBackend::SdlPlatformBackend(std::shared_ptr<SdlWindow> window) : _window(std::move(window)) {
    _dpi = DisplayDpi(_window->NativeWindow());
}

void SdlPlatformBackend::PollEvents(std::vector<PlatformEvent>& out) {
    SDL_Event e;
    Vector2Int size = ScreenSize();
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
            _dpi = DisplayDpi(_window->NativeWindow());
        _translator.Translate(e, size, out);
    }
}

bool SdlPlatformBackend::OpenURL(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace engine::platform

// SDL2 window and renderer creation.
#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/platform/sdl_window.h"
#include "engine/platform/software_rasteriser.h"

namespace engine::platform {

namespace {

// Sized before the renderer starts, which is when the rasteriser reads it; other drivers ignore it.
void ChooseRasteriserThreads(const WindowSettings& s) {
    int64_t largest = static_cast<int64_t>(s.width) * s.height;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(i, &mode) == 0)
            largest = std::max(largest, static_cast<int64_t>(mode.w) * mode.h);
    }
    if (auto value =
            RasteriserThreadsSetting(SDL_getenv(kRasteriserThreadsVariable), largest, SDL_GetCPUCount()))
        SDL_setenv(kRasteriserThreadsVariable, value->c_str(), 0);
}

}  // namespace

std::shared_ptr<SdlWindow> SdlWindow::Create(const WindowSettings& s, std::string& error) {
    // Touches arrive as finger events; the synthetic mouse events SDL adds for them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    ChooseRasteriserThreads(s);
    std::shared_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_SHOWN | (s.resizable ? SDL_WINDOW_RESIZABLE : 0);
    w->_window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                  s.height, flags);
    if (!w->_window) {
        error = SDL_GetError();
        return nullptr;
    }
    Uint32 vsync = s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    w->_renderer = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!w->_renderer) w->_renderer = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_SOFTWARE);
    if (!w->_renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(w->_renderer, &info) == 0) {
        w->_rendererName = info.name ? info.name : "";
        w->_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // The software renderer and the window-less drivers accept the flag but wait for no display.
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool displayless =
            driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0);
        w->_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                    (info.flags & SDL_RENDERER_SOFTWARE) == 0 && !displayless;
    }
    SDL_SetRenderDrawBlendMode(w->_renderer, SDL_BLENDMODE_BLEND);
    return w;
}

SdlWindow::~SdlWindow() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    // The window is the program's only user of SDL; a full shutdown also closes SDL's session-bus link.
    SDL_Quit();
}

Vector2Int SdlWindow::DrawableSize() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {w, h};
}

}  // namespace engine::platform

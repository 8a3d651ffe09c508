// SDL2 backend of the window-system probe.
#include <SDL.h>

#include <string>

#include "engine/platform/window_probe.h"

namespace engine::platform {

bool ProbeWindowSystem(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    // When no display answers, SDL falls back to a window-less driver, whose window nobody sees: that one is
    // taken only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && *asked)) {
        reason = std::string("no display answered; only SDL's window-less \"") + driver + "\" driver started";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Video stays started for the window that follows, so that it opens on the driver found here.
    return true;
}

}  // namespace engine::platform

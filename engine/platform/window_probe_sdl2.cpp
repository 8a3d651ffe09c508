// SDL2 backend of the window-system probe.
#include <SDL.h>

#include "engine/platform/window_probe.h"

namespace engine::platform {

bool ProbeWindowSystem(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

}  // namespace engine::platform

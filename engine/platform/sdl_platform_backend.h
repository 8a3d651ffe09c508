// The desktop platform: SDL2 events of the game window, its size and its display's dots per inch.
#pragma once

#include <memory>

#include "engine/platform/platform_backend.h"
#include "engine/platform/sdl_event_translator.h"
#include "engine/platform/sdl_window.h"

namespace engine::platform {

class SdlPlatformBackend final : public IPlatformBackend {
public:
    explicit SdlPlatformBackend(std::shared_ptr<SdlWindow> window);
    void PollEvents(std::vector<PlatformEvent>& out) override;
    Vector2Int ScreenSize() const override { return _window->DrawableSize(); }
    float ReportedDpi() const override { return _dpi; }
    // SDL_OpenURL: the system's own handler of web addresses, never a shell.
    bool OpenURL(const std::string& url, std::string& error) override;

private:
    std::shared_ptr<SdlWindow> _window;
    SdlEventTranslator _translator;
    float _dpi = 0;
};

}  // namespace engine::platform

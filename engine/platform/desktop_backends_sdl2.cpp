// The windowed run's backends on SDL2 and OpenAL, and the module's entry point.
#include <SDL.h>
#include <fmt/format.h>

#include "engine/audio/openal_audio_backend.h"
#include "engine/platform/desktop_backends.h"
#include "engine/platform/sdl_platform_backend.h"
#include "engine/platform/window_probe.h"
#include "engine/render/sdl_render_backend.h"

namespace engine::platform {

namespace {

// Builds the input, drawing and sound of a windowed run around one window. OpenWindow creates that
// window, and the platform and render backends are each handed the same shared pointer to it.
// OpenWindow must have succeeded before Describe is called, since Describe dereferences the
// window. Sound takes nothing from the window.
class SdlDesktopBackends final : public IDesktopBackends {
public:
    bool ProbeWindowSystem(std::string& reason) override { return platform::ProbeWindowSystem(reason); }
    bool OpenWindow(const WindowSettings& settings, std::string& error) override {
        _window = SdlWindow::Create(settings, error);
        return _window != nullptr;
    }
    std::unique_ptr<IPlatformBackend> CreatePlatformBackend() override {
        return std::make_unique<SdlPlatformBackend>(_window);
    }
    std::unique_ptr<render::IRenderBackend> CreateRenderBackend() override {
        return std::make_unique<render::SdlRenderBackend>(_window);
    }
    std::unique_ptr<audio::IAudioBackend> CreateAudioBackend() override {
        return audio::OpenALAudioBackend::OpenOrSilent();
    }
    std::string Describe() const override {
        const char* driver = SDL_GetCurrentVideoDriver();
        return fmt::format("{}x{} on {} ({} renderer{})", _window->DrawableSize().x,
                           _window->DrawableSize().y, driver ? driver : "no video driver",
                           _window->RendererName(), _window->HasVsync() ? ", vsync" : "");
    }

private:
    std::shared_ptr<SdlWindow> _window;
};

}  // namespace

}  // namespace engine::platform

// C linkage keeps the name unmangled and default visibility keeps it exported, so a lookup by
// kDesktopBackendsEntry finds it; the two names must stay equal. The caller owns the returned
// object.
extern "C" __attribute__((visibility("default"))) engine::platform::IDesktopBackends*
slidemaze_create_desktop_backends() {
    return new engine::platform::SdlDesktopBackends();
}

// The backends of a windowed run, made together around one window: its input, drawing and sound. Their SDL2
// and OpenAL build is a module of its own (desktop_backends_sdl2.cpp), so that a headless run never loads
// those libraries.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/platform/platform_backend.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/render_backend.h"

namespace engine::platform {

class IDesktopBackends {
public:
    virtual ~IDesktopBackends() = default;
    // False with a readable reason when no display can be opened.
    virtual bool ProbeWindowSystem(std::string& reason) = 0;
    // Opens the window the backends below share; false with the reason.
    virtual bool OpenWindow(const WindowSettings& settings, std::string& error) = 0;
    // The window's input, drawing and sound (null: no device opened; the reason is logged, the game runs
    // silent). Only after OpenWindow succeeded.
    virtual std::unique_ptr<IPlatformBackend> CreatePlatformBackend() = 0;
    virtual std::unique_ptr<render::IRenderBackend> CreateRenderBackend() = 0;
    virtual std::unique_ptr<audio::IAudioBackend> CreateAudioBackend() = 0;
    // The window for the log: "450x800 on x11 (opengl renderer, vsync)".
    virtual std::string Describe() const = 0;
};

// The module's one entry point, a C name so that it can be looked up: a new IDesktopBackends.
inline constexpr const char* kDesktopBackendsEntry = "slidemaze_create_desktop_backends";
using DesktopBackendsEntry = IDesktopBackends* (*)();

}  // namespace engine::platform

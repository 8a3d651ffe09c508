// The desktop window and its renderer, shared by the SDL2 platform and render backends.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::platform {

struct WindowSettings {
    std::string title = "slidemaze";
    int width = 450;
    int height = 800;
    bool resizable = true;
    bool vsync = true;
};

class SdlWindow {
public:
    // Opens the window with a hardware renderer, else a software one; null with the reason on failure.
    static std::shared_ptr<SdlWindow> Create(const WindowSettings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* NativeWindow() const { return _window; }
    SDL_Renderer* NativeRenderer() const { return _renderer; }
    Vector2Int DrawableSize() const;
    bool HasVsync() const { return _vsync; }
    // The software renderer (no accelerated one, or a window-less driver).
    bool IsSoftware() const { return _software; }
    const std::string& RendererName() const { return _rendererName; }

private:
    SdlWindow() = default;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _vsync = false;
    bool _software = false;
    std::string _rendererName;
};

}  // namespace engine::platform

// Draws the frame's list into the SDL2 game window: triangles with SDL_RenderGeometry, text with SDL2_ttf.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/sdl_window.h"
#include "engine/render/render_backend.h"

struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::render {

class SdlRenderBackend final : public IRenderBackend {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit SdlRenderBackend(std::shared_ptr<platform::SdlWindow> window);
    ~SdlRenderBackend() override;

    void Draw(const DrawList& list) override;
    bool Capture(const std::string& path, std::string& error) override;
    void Present() override;
    bool HasVsync() const override { return _window->HasVsync(); }
    Vector2 MeasureText(const std::string& text, float pixelSize, bool bold) override;

private:
    struct CachedTexture {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        bool opaque = false;  // every texel of the uploaded version
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int lastUsed = 0;
    };
    // The texture as uploaded, or null; `opaque` tells whether every texel of it is.
    SDL_Texture* Upload(const std::shared_ptr<Texture>& t, bool& opaque);
    TTF_Font* Font(int pixelSize, bool bold);
    void DrawText(const DrawCommand& cmd, int screenHeight);
    void Trim();

    std::shared_ptr<platform::SdlWindow> _window;
    bool _ttf = false;
    bool _fontWarned = false;
    int _frame = 0;
    std::map<uint64_t, CachedTexture> _textures;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    std::map<std::tuple<std::string, int, bool>, CachedText> _texts;
    // Upright one-colour textured quads drawn as rectangle copies on the software renderer.
    struct Blit;
    bool AsBlits(const DrawCommand& cmd, int screenHeight);
    std::vector<Blit> _blits;
};

}  // namespace engine::render

// SDL2 drawing of the frame's list, with caches of uploaded textures, fonts and rendered text.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/sdl_render_backend.h"

namespace engine::render {

namespace {

// Replays a frame's draw list through an SDL renderer, turning bottom-left screen coordinates into
// SDL's top-left ones. Draw walks the commands in order: clips and clears go straight to SDL,
// triangles go through Upload and then either AsBlits or SDL_RenderGeometry, and text goes through
// DrawText. Textures, fonts and rasterised strings are cached between frames, and Trim drops stale
// textures and strings after each Draw. Capture must run between Draw and Present, while the back
// buffer still holds the frame.
SDL_Color ToSdl(Color c) {
    return {Color::ChannelToByte(c.r), Color::ChannelToByte(c.g), Color::ChannelToByte(c.b),
            Color::ChannelToByte(c.a)};
}

// Screen rectangles have their origin at the bottom-left; SDL counts from the top.
SDL_Rect ToSdlRect(const Rect& r, int screenHeight) {
    // Edges are rounded rather than the size, so touching rectangles still touch. Spans 0 to 10.5
    // and 10.5 to 20 become 0 to 11 and 11 to 20, with no gap or overlap.
    int x0 = static_cast<int>(std::lround(r.XMin())), x1 = static_cast<int>(std::lround(r.XMax()));
    int top = static_cast<int>(std::lround(static_cast<float>(screenHeight) - r.YMax()));
    int bottom = static_cast<int>(std::lround(static_cast<float>(screenHeight) - r.YMin()));
    return {x0, top, x1 - x0, bottom - top};
}

constexpr int kTextKeepFrames = 120;
// Limits for rasterising only: text asked for at 800 pixels is rasterised at 400 and drawn at
// twice that size.
constexpr int kMinFontPixels = 4, kMaxFontPixels = 400;

}  // namespace

// A command made only of upright, one-colour textured quads (sprites), as blits: one rectangle copy each.
// Software renderers copy rectangles far faster than they fill textured triangles; the result is the same.
struct SdlRenderBackend::Blit {
    // The target is in y-down window pixels and the source in whole texels.
    SDL_FRect dst;
    SDL_Rect src;
    SDL_RendererFlip flip;
    SDL_Color color;
};

// All or nothing: one quad that does not fit returns false and the whole command is drawn as
// triangles. _blits may then hold the quads accepted so far, so read it only after true.
bool SdlRenderBackend::AsBlits(const DrawCommand& cmd, int screenHeight) {
    std::vector<Blit>& out = _blits;
    out.clear();
    if (!cmd.texture) return false;
    const int textureWidth = cmd.texture->Width(), textureHeight = cmd.texture->Height();
    const auto& v = cmd.vertices;
    const auto& ix = cmd.indices;
    // Each quad needs four vertices and six indices, so 8 vertices must come with exactly 12
    // indices.
    if (v.empty() || v.size() % 4 != 0 || ix.size() != v.size() / 4 * 6) return false;
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (size_t q = 0; q < v.size() / 4; ++q) {
        const int base = static_cast<int>(q * 4);
        // The indices must follow the pattern that ParticleSystem::Emit writes, quad after quad,
        // since the checks below rely on which corner is which.
        for (int k = 0; k < 6; ++k)
            if (ix[q * 6 + static_cast<size_t>(k)] != base + kQuad[k]) return false;
        const DrawVertex* c = &v[q * 4];
        // Corners in order: bottom-left, top-left, top-right, bottom-right (as sprites emit them).
        if (c[0].position.x != c[1].position.x || c[2].position.x != c[3].position.x ||
            c[1].position.y != c[2].position.y || c[0].position.y != c[3].position.y ||
            c[0].uv.x != c[1].uv.x || c[2].uv.x != c[3].uv.x || c[1].uv.y != c[2].uv.y ||
            c[0].uv.y != c[3].uv.y)
            return false;
        for (int k = 1; k < 4; ++k)
            if (!(c[k].color == c[0].color)) return false;
        const float x0 = c[0].position.x, x1 = c[2].position.x, yBottom = c[0].position.y,
                    yTop = c[1].position.y;
        // Rejects empty and mirrored positions, and NaN too, since the comparisons are negated.
        // Mirroring through the uvs is still allowed and becomes a flip.
        if (!(x1 > x0) || !(yTop > yBottom)) return false;
        // A flipped sprite has its uvs running backwards, but a source rectangle needs a positive
        // size, so the range is sorted here and the direction is read again for the flip.
        const float u0 = std::min(c[0].uv.x, c[2].uv.x), u1 = std::max(c[0].uv.x, c[2].uv.x);
        const float vTop = std::min(c[1].uv.y, c[0].uv.y), vBottom = std::max(c[1].uv.y, c[0].uv.y);
        // On a texture 64 texels wide, u from 0.25 to 0.5 gives texels 16 to 32. A u of 0.26 lands
        // on 16.64, which is too far from texel 17, so the check below refuses the blit.
        const int sx0 = static_cast<int>(std::lround(u0 * textureWidth)),
                  sx1 = static_cast<int>(std::lround(u1 * textureWidth));
        const int sy0 = static_cast<int>(std::lround(vTop * textureHeight)),
                  sy1 = static_cast<int>(std::lround(vBottom * textureHeight));
        // Only whole texels of the texture itself: anything else keeps the triangles' sampling.
        if (std::fabs(u0 * textureWidth - sx0) > 1e-3f || std::fabs(u1 * textureWidth - sx1) > 1e-3f ||
            std::fabs(vTop * textureHeight - sy0) > 1e-3f ||
            std::fabs(vBottom * textureHeight - sy1) > 1e-3f || sx0 < 0 || sy0 < 0 || sx1 > textureWidth ||
            sy1 > textureHeight || sx1 <= sx0 || sy1 <= sy0)
            return false;
        int flip = SDL_FLIP_NONE;
        if (c[0].uv.x > c[2].uv.x) flip |= SDL_FLIP_HORIZONTAL;
        // Texture rows count down from the top, so an upright quad has the smaller v at its top
        // corners.
        if (c[1].uv.y > c[0].uv.y) flip |= SDL_FLIP_VERTICAL;
        // With a screen height of 600, a quad from y 100 to 150 starts at 450 in SDL's coordinates
        // and is 50 high.
        out.push_back({{x0, static_cast<float>(screenHeight) - yTop, x1 - x0, yTop - yBottom},
                       {sx0, sy0, sx1 - sx0, sy1 - sy0},
                       static_cast<SDL_RendererFlip>(flip),
                       ToSdl(c[0].color)});
    }
    return true;
}

SdlRenderBackend::SdlRenderBackend(std::shared_ptr<platform::SdlWindow> window) : _window(std::move(window)) {
    // A font library that is already running is not started again. If starting fails, DrawText
    // does nothing and MeasureText falls back to approximate advances.
    _ttf = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!_ttf) Debug::LogErrorFormat("text is off: the font library did not start ({})", TTF_GetError());
}

SdlRenderBackend::~SdlRenderBackend() {
    // SDL objects are released here while _window is still held, since members are destroyed only
    // after this body.
    for (auto& [k, t] : _textures) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : _texts) SDL_DestroyTexture(t.texture);
    // Fonts must be closed before TTF_Quit. A null entry marks a font that could not be opened.
    for (auto& [k, f] : _fonts)
        if (f) TTF_CloseFont(f);
    if (_ttf) TTF_Quit();
}

SDL_Texture* SdlRenderBackend::Upload(const std::shared_ptr<Texture>& t, bool& opaque) {
    SDL_Renderer* r = _window->NativeRenderer();
    // Creates an empty entry the first time an id is seen. If SDL cannot create the texture,
    // source stays empty, so Trim removes the entry and a later frame tries again.
    auto& c = _textures[t->Id()];
    opaque = c.opaque;
    // A matching version means the pixels are already uploaded; opaque was set from the cache just
    // above.
    if (c.texture && c.version == t->Version()) return c.texture;
    if (!c.texture) {
        c.texture =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->Width(), t->Height());
        if (!c.texture) return nullptr;
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(
        c.texture, t->FilterMode() == Texture::Filter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // The pitch is in bytes, four per RGBA texel, so a row of 64 texels takes 256.
    SDL_UpdateTexture(c.texture, nullptr, t->Pixels().data(), t->Width() * 4);
    c.version = t->Version();
    c.opaque = opaque = t->IsOpaque();
    // A weak reference lets the cache notice that the Texture is gone without keeping it alive.
    c.source = t;
    return c.texture;
}

TTF_Font* SdlRenderBackend::Font(int px, bool bold) {
    auto key = std::make_pair(px, bold);
    auto it = _fonts.find(key);
    // Failures are cached as null as well, so a missing font is not opened again on each draw.
    if (it != _fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? kBoldFont : kRegularFont, px);
    // One warning covers all sizes and both weights; later failures stay silent.
    if (!f && !_fontWarned) {
        _fontWarned = true;
        Debug::LogErrorFormat("text is off: cannot open the font {} ({})", bold ? kBoldFont : kRegularFont,
                              TTF_GetError());
    }
    _fonts[key] = f;
    return f;
}

void SdlRenderBackend::DrawText(const DrawCommand& cmd, int screenHeight) {
    if (!_ttf) return;
    int px = std::clamp(static_cast<int>(std::lround(cmd.pixelSize)), kMinFontPixels, kMaxFontPixels);
    // The rounded size is part of the key, so 15.6 and 16.3 share one raster at 16. Colour,
    // alignment and rotation are left out because they are applied at each draw.
    auto key = std::make_tuple(cmd.text, px, cmd.bold);
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        TTF_Font* font = Font(px, cmd.bold);
        if (!font) return;
        // White glyphs, tinted per draw through the vertex colour.
        SDL_Surface* s =
            TTF_RenderUTF8_Blended_Wrapped(font, cmd.text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (!s) return;
        CachedText ct;
        ct.texture = SDL_CreateTextureFromSurface(_window->NativeRenderer(), s);
        ct.width = s->w;
        ct.height = s->h;
        // The texture has its own copy of the pixels, so the surface can go whether or not
        // creation succeeded.
        SDL_FreeSurface(s);
        // Nothing is cached on failure, so the next draw of this text tries again.
        if (!ct.texture) return;
        SDL_SetTextureBlendMode(ct.texture, SDL_BLENDMODE_BLEND);
        it = _texts.emplace(key, ct).first;
    }
    CachedText& ct = it->second;
    // Marks the entry as used in this frame, which restarts its time in Trim.
    ct.lastUsed = _frame;
    // Scale the rasterised size to the exact requested size so text zooms smoothly with the camera.
    float k = cmd.pixelSize / static_cast<float>(px);
    // At a requested 16.4 the raster is 16 and k is 1.025, so a string 100 pixels wide is drawn
    // 102.5 wide.
    float w = static_cast<float>(ct.width) * k, h = static_cast<float>(ct.height) * k;
    float x = cmd.position.x;
    if (cmd.alignment == TextAlignment::Center) x -= w * 0.5f;
    if (cmd.alignment == TextAlignment::Right) x -= w;
    // The command's y is the vertical middle of the text: with a screen height of 600, y 100 and h
    // 20, the top is at 490.
    float top = static_cast<float>(screenHeight) - cmd.position.y - h * 0.5f;
    if (cmd.rotation == 0) {
        // On whole pixels the glyphs are copied, not resampled across the quad's diagonal.
        x = std::round(x);
        top = std::round(top);
    }
    SDL_Color c = ToSdl(cmd.color);
    SDL_Vertex v[4] = {{{x, top}, c, {0, 0}},
                       {{x + w, top}, c, {1, 0}},
                       {{x + w, top + h}, c, {1, 1}},
                       {{x, top + h}, c, {0, 1}}};
    if (cmd.rotation != 0) {
        // Counter-clockwise on a y-up screen is clockwise in SDL's y-down pixels.
        const float a = -cmd.rotation * 3.14159265358979f / 180.0f, cs = std::cos(a), sn = std::sin(a);
        // The pivot is the command's position, so left-aligned text turns about the middle of its
        // left edge and centred text about its centre.
        const float ox = cmd.position.x, oy = static_cast<float>(screenHeight) - cmd.position.y;
        for (SDL_Vertex& vert : v) {
            const float dx = vert.position.x - ox, dy = vert.position.y - oy;
            // At a rotation of 90, cs is about 0 and sn is -1, so a point 10 pixels right of the
            // pivot moves to 10 pixels above it.
            vert.position = {ox + dx * cs - dy * sn, oy + dx * sn + dy * cs};
        }
    }
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_window->NativeRenderer(), ct.texture, v, 4, kQuad, 6);
}

Vector2 SdlRenderBackend::MeasureText(const std::string& text, float pixelSize, bool bold) {
    // Zero, negative and NaN sizes measure as nothing, which also keeps them away from the
    // rounding below.
    if (text.empty() || !(pixelSize > 0)) return {};
    // Measured as DrawText draws it: rasterised at a whole pixel size, then scaled to the exact size.
    int px = std::clamp(static_cast<int>(std::lround(pixelSize)), kMinFontPixels, kMaxFontPixels);
    TTF_Font* font = _ttf ? Font(px, bold) : nullptr;
    int w = 0, h = 0;
    // A missing font or a failed measurement uses the base class's approximation, so layout still
    // gets a size.
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return IRenderBackend::MeasureText(text, pixelSize, bold);
    float k = pixelSize / static_cast<float>(px);
    return {static_cast<float>(w) * k, static_cast<float>(h) * k};
}

namespace {
// DrawWorld sends a Clip before a camera's Clear, so clips are passed over and the first other
// command decides. A translucent or partial clear gives false, and so does a list that draws
// nothing, so black is laid down first.
bool CoversScreenFirst(const DrawList& list, int width, int height) {
    for (const auto& cmd : list.commands) {
        if (cmd.kind == DrawCommand::Kind::Clip) continue;
        return cmd.kind == DrawCommand::Kind::Clear && cmd.color.a >= 1 && cmd.rect.x <= 0 &&
               cmd.rect.y <= 0 && cmd.rect.x + cmd.rect.width >= width &&
               cmd.rect.y + cmd.rect.height >= height;
    }
    return false;
}
}  // namespace

void SdlRenderBackend::Draw(const DrawList& list) {
    // Counts drawn frames; DrawText stamps its entries with it and Trim measures their age against
    // it.
    ++_frame;
    SDL_Renderer* r = _window->NativeRenderer();
    int sw = 0, sh = 0;
    SDL_GetRendererOutputSize(r, &sw, &sh);
    SDL_RenderSetClipRect(r, nullptr);
    // Black first, unless the frame opens by filling the whole screen anyway (a camera's background).
    if (!CoversScreenFirst(list, sw, sh)) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    std::vector<SDL_Vertex> verts;
    for (const auto& cmd : list.commands) {
        switch (cmd.kind) {
            case DrawCommand::Kind::Clip:
                // An empty rectangle stands for the whole screen; DrawWorld sends one after its
                // last camera.
                if (cmd.rect.width <= 0 || cmd.rect.height <= 0) {
                    SDL_RenderSetClipRect(r, nullptr);
                } else {
                    SDL_Rect c = ToSdlRect(cmd.rect, sh);
                    SDL_RenderSetClipRect(r, &c);
                }
                break;
            case DrawCommand::Kind::Clear: {
                SDL_Color c = ToSdl(cmd.color);
                SDL_Rect rr = ToSdlRect(cmd.rect, sh);
                SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
                // An opaque fill of the whole screen is a clear (no blending per pixel).
                if (c.a == 255 && rr.x <= 0 && rr.y <= 0 && rr.x + rr.w >= sw && rr.y + rr.h >= sh)
                    SDL_RenderClear(r);
                else
                    SDL_RenderFillRect(r, &rr);
                break;
            }
            case DrawCommand::Kind::Triangles: {
                bool opaque = false;
                SDL_Texture* tex = cmd.texture ? Upload(cmd.texture, opaque) : nullptr;
                // Only a software renderer takes the copy path; when AsBlits refuses, control
                // falls through to the triangles below.
                if (tex && _window->IsSoftware() && AsBlits(cmd, sh)) {
                    // An earlier command may have left this texture with blending off, which would
                    // ignore the alpha set for each blit.
                    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                    for (const Blit& b : _blits) {
                        SDL_SetTextureColorMod(tex, b.color.r, b.color.g, b.color.b);
                        SDL_SetTextureAlphaMod(tex, b.color.a);
                        SDL_RenderCopyExF(r, tex, &b.src, &b.dst, 0, nullptr, b.flip);
                    }
                    // Modulation is kept on the texture, so the last sprite's tint is taken off
                    // again.
                    SDL_SetTextureColorMod(tex, 255, 255, 255);
                    SDL_SetTextureAlphaMod(tex, 255);
                    break;
                }
                verts.resize(cmd.vertices.size());
                for (size_t i = 0; i < cmd.vertices.size(); ++i) {
                    const DrawVertex& d = cmd.vertices[i];
                    verts[i] = {{d.position.x, static_cast<float>(sh) - d.position.y},
                                ToSdl(d.color),
                                {d.uv.x, d.uv.y}};
                    // Starts from the texture's own flag, and a single translucent vertex turns
                    // blending on for the whole command. Without a texture it stays false.
                    opaque = opaque && verts[i].color.a == 255;
                }
                // Opaque texels in an opaque colour replace what is below: blending gives the same pixels
                // with more work per pixel for a software rasteriser.
                if (tex) SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), cmd.indices.data(),
                                   static_cast<int>(cmd.indices.size()));
                break;
            }
            case DrawCommand::Kind::Text:
                DrawText(cmd, sh);
                break;
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
    // Runs after the commands, so strings drawn in this frame already carry its number and are
    // kept.
    Trim();
}

void SdlRenderBackend::Trim() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // Textures go when their owner is gone, not by age, so an unused but living one keeps its
        // upload.
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _texts.begin(); it != _texts.end();) {
        // A string last drawn in frame 10 is still there in frame 130 and is destroyed in frame
        // 131. Text that changes often would otherwise fill the cache.
        if (_frame - it->second.lastUsed > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlRenderBackend::Capture(const std::string& path, std::string& error) {
    SDL_Renderer* r = _window->NativeRenderer();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    // Reads in the surface's own pixel format and row pitch, so the rows land where IMG_SavePNG
    // expects them.
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (!ok) error = SDL_GetError();
    // Runs only after a good read, so an error from SDL is not overwritten by one from the image
    // library.
    if (ok && IMG_SavePNG(s, path.c_str()) != 0) {
        error = IMG_GetError();
        ok = false;
    }
    SDL_FreeSurface(s);
    return ok;
}

void SdlRenderBackend::Present() {
    SDL_RenderPresent(_window->NativeRenderer());
}

}  // namespace engine::render

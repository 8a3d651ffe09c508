// Pixel storage and blending of procedural textures.
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>

namespace engine::render {

namespace {
// Stores pixels as RGBA bytes and blends into them, putting off memory and painting until a pixel
// is first needed. Pixel reads and writes start with Prepare, which allocates the buffer and then
// runs a pending painter; writes end by raising the version.
std::atomic<uint64_t> g_nextTextureId{1};
}  // namespace

// The lower clamp of 1 rules out a zero-length buffer, so an empty _pixels can only mean "not yet
// allocated".
Texture::Texture(int width, int height)
    : _width(std::clamp(width, 1, 4096)), _height(std::clamp(height, 1, 4096)), _id(g_nextTextureId++) {}

void Texture::Allocate() const {
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
}

void Texture::RunPainter() const {
    // Taken out before the call: the painter's own SetPixel calls go through Prepare again and
    // would otherwise start it a second time.
    auto paint = std::move(_painter);
    _painter = nullptr;
    // Every texture is made non-const (Create), so the first read may paint it.
    paint(const_cast<Texture&>(*this));
}

Color Texture::GetPixel(int x, int y) const {
    Prepare();
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    const uint8_t* p =
        &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
    Prepare();
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p =
        &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    p[0] = Color::ChannelToByte(c.r);
    p[1] = Color::ChannelToByte(c.g);
    p[2] = Color::ChannelToByte(c.b);
    p[3] = Color::ChannelToByte(c.a);
    ++_version;
}

void Texture::BlendPixel(int x, int y, Color c, float coverage) {
    float a = Mathf::Clamp01(c.a * coverage);
    if (a <= 0) return;
    Color d = GetPixel(x, y);
    float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    // Dividing by outA returns to straight alpha: over a clear pixel c keeps its colour, and
    // half-covered white over opaque black gives 0.5 grey at alpha 1.
    auto mix = [&](float s, float dst) { return (s * a + dst * d.a * (1 - a)) / outA; };
    SetPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA});
}

void Texture::Fill(Color c) {
    // A pending painter must run before the fill, or it would draw over it at the next read.
    Prepare();
    uint8_t px[4] = {Color::ChannelToByte(c.r), Color::ChannelToByte(c.g), Color::ChannelToByte(c.b),
                     Color::ChannelToByte(c.a)};
    for (size_t i = 0; i < _pixels.size(); i += 4) std::copy(px, px + 4, &_pixels[i]);
    ++_version;
}

bool Texture::IsOpaque() const {
    Prepare();
    for (size_t i = 3; i < _pixels.size(); i += 4)
        if (_pixels[i] != 255) return false;
    return true;
}

}  // namespace engine::render

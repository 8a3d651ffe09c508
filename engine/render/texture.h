// An RGBA image made in code; the render backends upload it when its version changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine::render {

class Texture {
public:
    enum class Filter { Point, Bilinear };

    // Width and height are clamped to 1..4096; starts fully transparent. The pixels' memory is taken at
    // their first use, so a look that is never drawn costs none.
    Texture(int width, int height);
    static std::shared_ptr<Texture> Create(int width, int height) {
        return std::make_shared<Texture>(width, height);
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    uint64_t Id() const { return _id; }
    // Bumped by every change, so a backend knows when to upload again.
    uint64_t Version() const { return _version; }
    // Paints the texture the first time its pixels are read or changed, not before: a look that is never
    // drawn (a headless run) is never painted. The painter runs once, on the thread that reads.
    void PaintOnFirstUse(std::function<void(Texture&)> paint) { _painter = std::move(paint); }
    Filter FilterMode() const { return _filter; }
    void SetFilterMode(Filter f) {
        _filter = f;
        ++_version;
    }

    // Row 0 is the top row. Out-of-range pixels read as clear and ignore writes.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Draws c over the pixel with the given coverage (0..1), straight-alpha "over".
    void BlendPixel(int x, int y, Color c, float coverage);
    void Fill(Color c);
    // Every texel fully opaque (alpha 255): drawn in an opaque colour, such a texture needs no blending.
    bool IsOpaque() const;
    // Four bytes per pixel, R G B A, rows top to bottom.
    const std::vector<uint8_t>& Pixels() const {
        Prepare();
        return _pixels;
    }

private:
    void Prepare() const {
        if (_pixels.empty()) Allocate();
        if (_painter) RunPainter();
    }
    void Allocate() const;
    void RunPainter() const;

    int _width, _height;
    uint64_t _id;
    uint64_t _version = 1;
    Filter _filter = Filter::Bilinear;
    mutable std::vector<uint8_t> _pixels;
    mutable std::function<void(Texture&)> _painter;
};

}  // namespace engine::render

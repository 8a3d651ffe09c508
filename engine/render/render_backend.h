// The seam between the engine's render pass and a drawing library (SDL2 on the desktop, null headless).
#pragma once

#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/text_metrics.h"

namespace engine::render {

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    // Draws one frame's list onto the (cleared to black) back buffer.
    virtual void Draw(const DrawList& list) = 0;
    // Saves the drawn frame as a PNG; called after Draw and before Present.
    virtual bool Capture(const std::string& path, std::string& error) = 0;
    virtual void Present() = 0;
    // Whether Present waits for the display's refresh.
    virtual bool HasVsync() const { return false; }
    // Width and height in pixels of one line of text as Draw would draw it (interface layout fits and
    // wraps text with this). Without a font: DejaVu Sans advances.
    virtual Vector2 MeasureText(const std::string& text, float pixelSize, bool bold) {
        return TextMetrics::Approximate(text, pixelSize, bold);
    }
};

}  // namespace engine::render

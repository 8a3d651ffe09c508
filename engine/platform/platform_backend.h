// The seam between the engine's input and a window system (SDL2 on the desktop, null when headless).
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/platform_event.h"

namespace engine::platform {

class IPlatformBackend {
public:
    virtual ~IPlatformBackend() = default;
    // Appends the events that arrived since the previous call, in arrival order.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    // Drawable size in pixels.
    virtual Vector2Int ScreenSize() const = 0;
    // Dots per inch of the display, or 0 when the display does not say.
    virtual float ReportedDpi() const = 0;
    // Shows the web page in the system's browser; false with the reason when that cannot be done. The
    // address comes checked (Browser::OpenURL).
    virtual bool OpenURL(const std::string& /*url*/, std::string& error) {
        error = "there is no web browser without a window system";
        return false;
    }
};

}  // namespace engine::platform

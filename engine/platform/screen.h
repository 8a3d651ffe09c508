// Static view of the screen: size in pixels and dots per inch.
#pragma once

namespace engine::platform {

class Screen {
public:
    static int Width();
    static int Height();
    // The display's dots per inch; the fallback (160 unless set) when the display does not report them.
    static float Dpi();
    static void SetFallbackDpi(float dpi);
};

}  // namespace engine::platform

// How many threads the software OpenGL rasteriser (Mesa's llvmpipe) draws with, when the player has not
// chosen. Its default, a thread for every core, costs far more CPU in handing out and waiting for the tiles
// of a window this size than it saves; what a window needs grows with its pixels. Inline, as the window
// module that uses it takes only those engine symbols that the program itself links.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace engine::platform {

// The rasteriser's setting (its LP_NUM_THREADS variable), read once when it starts.
inline constexpr const char* kRasteriserThreadsVariable = "LP_NUM_THREADS";

// Pixels one thread draws comfortably within a 60 Hz frame beside the game's own work.
inline constexpr int64_t kRasteriserPixelsPerThread = 512 * 1024;

// The thread count for the largest window the displays can hold (their biggest, in pixels): 0 (draw on
// the calling thread) while one thread's share covers it, else one thread a share, at most one a core.
inline int RasteriserThreadsFor(int64_t largestDisplayPixels, int cores) {
    if (largestDisplayPixels <= kRasteriserPixelsPerThread) return 0;
    const int64_t shares =
        (largestDisplayPixels + kRasteriserPixelsPerThread - 1) / kRasteriserPixelsPerThread;
    return static_cast<int>(std::min<int64_t>(shares, std::max(cores, 1)));
}

// The value to give the variable, or nothing when the player has set it (`current`, as the environment has
// it; an empty value counts as set).
inline std::optional<std::string> RasteriserThreadsSetting(const char* current, int64_t largestDisplayPixels,
                                                           int cores) {
    if (current) return std::nullopt;
    return std::to_string(RasteriserThreadsFor(largestDisplayPixels, cores));
}

}  // namespace engine::platform

// The software rasteriser's thread count: none for a display one thread draws, one a share beyond, the
// player's own setting left alone.
#include "engine/platform/software_rasteriser.h"

#include <gtest/gtest.h>

using namespace engine::platform;

namespace {

// Checks how many threads the software rasteriser gets for a display. RasteriserThreadsFor works
// out the number, and RasteriserThreadsSetting gives it as text unless a setting already exists.
TEST(SoftwareRasteriser, ThreadsGrowWithTheLargestDisplayUpToTheCores) {
    struct Case {
        const char* name;
        int64_t pixels;
        int cores;
        int threads;
    };
    // Up to one share gives 0; beyond that, shares are rounded up, so a single extra pixel already
    // makes 2. The cores cap the result, and a core count of 0 still leaves 1 thread.
    const Case cases[] = {
        {"the game's own window", 450 * 800, 15, 0},
        {"exactly one share", kRasteriserPixelsPerThread, 15, 0},
        {"a pixel over one share", kRasteriserPixelsPerThread + 1, 15, 2},
        {"1280 x 1024", 1280 * 1024, 15, 3},
        {"1920 x 1080", 1920 * 1080, 15, 4},
        {"3840 x 2160 on 8 cores", 3840 * 2160, 8, 8},
        {"a large display, no core count", 3840 * 2160, 0, 1},
        {"no display found", 0, 15, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RasteriserThreadsFor(c.pixels, c.cores), c.threads) << c.name;
}

TEST(SoftwareRasteriser, APlayersSettingIsKept) {
    EXPECT_EQ(RasteriserThreadsSetting(nullptr, 450 * 800, 15), std::optional<std::string>("0"));
    EXPECT_EQ(RasteriserThreadsSetting(nullptr, 1920 * 1080, 15), std::optional<std::string>("4"));
    // An empty string counts as a setting too; only null lets a value be worked out.
    for (const char* set : {"8", "0", ""})
        EXPECT_EQ(RasteriserThreadsSetting(set, 1920 * 1080, 15), std::nullopt) << set;
}

}  // namespace

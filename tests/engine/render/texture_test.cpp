// A texture's opacity: every texel counts, painted looks are painted before they are judged.
#include "engine/render/texture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::render;

namespace {

// Each case prepares a new texture and then asks once for its opacity. The flawed ones have a
// single bad texel, at the start, at the end or within a row, so a scan that stops early or skips
// texels would be caught.
TEST(Texture, IsOpaqueOnlyWhenEveryTexelIs) {
    const Color solid{0.2f, 0.4f, 0.6f, 1};
    struct Case {
        const char* name;
        int width, height;
        std::function<void(Texture&)> change;
        bool opaque;
    };
    const Case cases[] = {
        {"new (clear)", 3, 2, [](Texture&) {}, false},
        {"filled", 3, 2, [&](Texture& t) { t.Fill(solid); }, true},
        {"one texel", 1, 1, [&](Texture& t) { t.SetPixel(0, 0, solid); }, true},
        {"first texel not quite opaque", 3, 2,
         [&](Texture& t) {
             t.Fill(solid);
             // One step below full in an 8-bit channel, the smallest shortfall that can be stored.
             t.SetPixel(0, 0, {1, 1, 1, 254 / 255.0f});
         },
         false},
        {"last texel clear", 3, 2,
         [&](Texture& t) {
             t.Fill(solid);
             // (2, 1) is the last texel of a 3 × 2 texture.
             t.SetPixel(2, 1, Color::Clear());
         },
         false},
        {"painted opaque on first use", 4, 4,
         [&](Texture& t) { t.PaintOnFirstUse([&](Texture& p) { p.Fill(solid); }); }, true},
        {"painted with a hole on first use", 4, 4,
         [&](Texture& t) {
             // The painter does not run here but when IsOpaque first needs the texels. Judged
             // before painting, the texture would still be clear.
             t.PaintOnFirstUse([&](Texture& p) {
                 p.Fill(solid);
                 p.SetPixel(3, 0, Color::Clear());
             });
         },
         false},
    };
    for (const Case& c : cases) {
        Texture t(c.width, c.height);
        c.change(t);
        EXPECT_EQ(t.IsOpaque(), c.opaque) << c.name;
    }
}

}  // namespace

// Procedural shapes: inside is painted, outside stays clear, edges are smooth.
#include "engine/render/texture_painter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;
using namespace engine::render;

TEST(TexturePainter, ShapesCoverTheirInsideOnly) {
    const Color c{1, 0.5f, 0, 1};
    struct Case {
        const char* name;
        std::function<void(Texture&)> paint;
        Vector2Int inside, outside;
    };
    const Case cases[] = {
        {"circle",
         [&](Texture& t) {
             TexturePainter::FillCircle(t, {50, 50}, 20, c);
         },
         {50, 50},
         {50, 75}},
        {"ring",
         [&](Texture& t) {
             TexturePainter::Ring(t, {50, 50}, 30, 6, c);
         },
         {80, 50},
         {50, 50}},
        {"rounded rect",
         [&](Texture& t) {
             TexturePainter::FillRoundedRect(t, {10, 20, 80, 60}, 15, c);
         },
         {12, 50},
         {11, 21}},
        {"star",
         [&](Texture& t) {
             TexturePainter::Star(t, {50, 50}, 40, 15, 5, c);
         },
         {50, 15},
         {30, 15}},
        {"spikes",
         [&](Texture& t) {
             TexturePainter::Spikes(t, {0, 20, 100, 60}, 2, c);
         },
         {25, 30},
         {50, 30}},
        {"arrow",
         [&](Texture& t) {
             TexturePainter::Arrow(t, {10, 50}, {90, 50}, 10, 20, 30, c);
         },
         {75, 58},
         {40, 60}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Texture t(100, 100);
        uint64_t before = t.Version();
        k.paint(t);
        EXPECT_GT(t.Version(), before);
        Color in = t.GetPixel(k.inside.x, k.inside.y);
        EXPECT_NEAR(in.r, c.r, 0.01f);
        EXPECT_NEAR(in.g, c.g, 0.01f);
        EXPECT_NEAR(in.b, c.b, 0.01f);
        EXPECT_EQ(in.a, 1.0f);
        EXPECT_EQ(t.GetPixel(k.outside.x, k.outside.y).a, 0.0f);
    }
}

TEST(TexturePainter, EdgesAreBlendedAndDrawingIsClippedToTheTexture) {
    Texture t(20, 20);
    TexturePainter::FillCircle(t, {10, 10}, 30,
                               Color::White());  // larger than the texture: clipped, no fault
    EXPECT_EQ(t.GetPixel(0, 0), Color::White());
    // Bounds beyond any int and colours that are not numbers are clipped, never converted as they stand.
    Texture far(4, 4);
    TexturePainter::FillCircle(far, {1e30f, -1e30f}, 1e30f, Color(std::nanf(""), 1, 1, 1));
    EXPECT_EQ(far.GetPixel(0, 0).r, 0.0f);
    Texture e(40, 40);
    TexturePainter::FillCircle(e, {20, 20}, 10.5f, Color::White());
    // The pixel whose centre sits on the edge is half covered.
    EXPECT_NEAR(e.GetPixel(30, 20).a, 0.5f, 0.05f);
    EXPECT_EQ(e.GetPixel(-1, 5), Color::Clear());
    // Drawing over keeps colour sensible: half red over opaque white is pink and opaque.
    Texture o(4, 4);
    o.Fill(Color::White());
    o.BlendPixel(1, 1, Color::Red(), 0.5f);
    Color p = o.GetPixel(1, 1);
    EXPECT_NEAR(p.r, 1, 0.01f);
    EXPECT_NEAR(p.g, 0.5f, 0.01f);
    EXPECT_NEAR(p.a, 1, 0.01f);
}

}  // namespace

namespace {

// A sprite painted on use is painted once, by the first read or change of its pixels, and then reads as the
// same sprite painted at once.
TEST(TexturePainter, ASpritePaintedOnUseIsPaintedOnceByItsFirstReadOrChange) {
    const Color c{0, 0.5f, 1, 1};
    auto paint = [c](Texture& t) { TexturePainter::FillCircle(t, {50, 50}, 20, c); };
    const std::vector<uint8_t> atOnce = TexturePainter::MakeSprite(100, 100, paint)->texture->Pixels();
    struct Case {
        const char* name;
        std::function<void(Texture&)> use;
        bool keepsPaint;  // what the use changes leaves the painted circle as it was
    };
    const Case cases[] = {
        {"pixels", [](Texture& t) { (void)t.Pixels(); }, true},
        {"get", [](Texture& t) { (void)t.GetPixel(0, 0); }, true},
        {"set",
         [](Texture& t) {
             t.SetPixel(0, 0, Color{1, 1, 1, 1});
         },
         true},
        {"blend",
         [](Texture& t) {
             t.BlendPixel(0, 0, Color{1, 1, 1, 1}, 1);
         },
         true},
        {"fill",
         [](Texture& t) {
             t.Fill(Color{1, 1, 1, 1});
         },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        int painted = 0;
        auto sprite = TexturePainter::MakeSpritePaintedOnUse(100, 100, [&painted, paint](Texture& t) {
            ++painted;
            paint(t);
        });
        Texture& t = *sprite->texture;
        EXPECT_EQ(t.Width(), 100);
        EXPECT_EQ(painted, 0);
        k.use(t);
        EXPECT_EQ(painted, 1);
        (void)t.Pixels();
        EXPECT_EQ(painted, 1);
        if (k.keepsPaint) {
            EXPECT_EQ(t.GetPixel(50, 50).b, atOnce[(50 * 100 + 50) * 4 + 2] / 255.0f);
        } else {
            EXPECT_FLOAT_EQ(t.GetPixel(50, 50).r, 1.0f);  // the fill went over the painting, not under it
        }
    }
}

}  // namespace

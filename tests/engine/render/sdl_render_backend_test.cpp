// The SDL2 drawing of textured triangles: opaque looks replace what is below, anything that lets it show
// through blends, and a look that changes is judged again.
#include "engine/render/sdl_render_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/render/draw_list.h"

using namespace engine;
using namespace engine::render;

namespace {

// Draws through a real SDL window and reads the result back, because whether a look was blended or
// copied shows only in the pixels. Each check draws a fresh blue ground with one textured square
// on top and looks at the single pixel in the centre.
class SdlRenderBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::WindowSettings settings;
        settings.width = 64;
        settings.height = 64;
        std::string error;
        window = platform::SdlWindow::Create(settings, error);
        // A failed assertion in SetUp also skips the test body, so no test runs with a null
        // window.
        ASSERT_TRUE(window) << error;
        backend = std::make_unique<SdlRenderBackend>(window);
    }

    // Blue everywhere, then `texture` over the middle in `tint`; the colour drawn at the centre.
    std::array<int, 3> DrawOverBlue(const std::shared_ptr<Texture>& texture, Color tint) {
        DrawList list;
        list.Clear({0, 0, 64, 64}, {0, 0, 1, 1});
        // The square spans 16 to 48, so the pixel read at (32, 32) lies well inside it, away from
        // its edges.
        const DrawVertex quad[4] = {{{16, 16}, tint, {0, 1}},
                                    {{16, 48}, tint, {0, 0}},
                                    {{48, 48}, tint, {1, 0}},
                                    {{48, 16}, tint, {1, 1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        list.AddTriangles(texture, quad, 4, indices, 6);
        backend->Draw(list);
        uint8_t px[4] = {};
        SDL_Rect centre{32, 32, 1, 1};
        // Read straight after Draw, as SDL does not keep the back buffer's content once it is
        // presented. EXPECT is used because ASSERT cannot appear in a function that returns a
        // value.
        EXPECT_EQ(SDL_RenderReadPixels(window->NativeRenderer(), &centre, SDL_PIXELFORMAT_RGBA32, px, 4), 0);
        return {px[0], px[1], px[2]};
    }

    // Members are destroyed in reverse order, so the backend goes before the fixture lets go of
    // the window.
    std::shared_ptr<platform::SdlWindow> window;
    std::unique_ptr<SdlRenderBackend> backend;
};

TEST_F(SdlRenderBackendTest, OnlyOpaqueTexelsInAnOpaqueTintCoverWhatIsBelow) {
    const Color white{1, 1, 1, 1}, halfWhite{1, 1, 1, 0.5f};
    struct Case {
        const char* name;
        Color texel;
        Color tint;
        bool blended;
    };
    const Case cases[] = {
        {"opaque texels, opaque tint", {1, 0, 0, 1}, white, false},
        {"opaque texels, half tint", {1, 0, 0, 1}, halfWhite, true},
        {"half texels, opaque tint", {1, 0, 0, 0.5f}, white, true},
    };
    for (const Case& c : cases) {
        auto texture = Texture::Create(4, 4);
        texture->Fill(c.texel);
        const auto drawn = DrawOverBlue(texture, c.tint);
        // Half red over blue gives about 128 in both channels. The limits of 120 and 100 leave
        // room for rounding while still telling a blend from a plain copy.
        EXPECT_GE(drawn[0], 120) << c.name;
        if (c.blended)
            EXPECT_GE(drawn[2], 100) << c.name << ": blue shows through";
        else
            EXPECT_EQ(drawn[2], 0) << c.name;
    }
}

TEST_F(SdlRenderBackendTest, ALookThatLosesItsOpacityBlendsAgain) {
    auto texture = Texture::Create(4, 4);
    texture->Fill({1, 0, 0, 1});
    EXPECT_EQ(DrawOverBlue(texture, {1, 1, 1, 1}), (std::array<int, 3>{255, 0, 0}));
    // The same texture object changes after it was drawn as opaque. If the earlier verdict were
    // kept, the clear texels would replace the blue instead of letting it through.
    texture->Fill(Color::Clear());
    EXPECT_EQ(DrawOverBlue(texture, {1, 1, 1, 1}), (std::array<int, 3>{0, 0, 255}));
    texture->Fill({0, 1, 0, 1});
    EXPECT_EQ(DrawOverBlue(texture, {1, 1, 1, 1}), (std::array<int, 3>{0, 255, 0}));
}

}  // namespace

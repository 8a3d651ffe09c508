// Painted looks of cell content.
#include "game/level/content_sprites.h"

#include <utility>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture_painter.h"

namespace game::level::sprites {

namespace {
using engine::Color;
using engine::render::Texture;
using engine::render::TexturePainter;

// Draws the looks of cell content in code on 100 by 100 textures and puts them on objects. A look
// without a colour parameter keeps its sprite in a function static, so its callers share one;
// Berry and Enemy keep one sprite per colour. Painting waits for the first use, so a paint
// function can run long after the call that passed it. Texture y grows downwards, and rectangles
// are given as x, y, width, height.
constexpr Color kSteel{0.45f, 0.48f, 0.55f, 1};
constexpr Color kDanger{0.86f, 0.2f, 0.22f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.2f, 1};
constexpr Color kMagic{0.62f, 0.45f, 0.95f, 1};
constexpr Color kWood{0.55f, 0.4f, 0.3f, 1}, kWoodTop{0.68f, 0.5f, 0.36f, 1};

// Painted when first drawn: a headless run paints none.
std::shared_ptr<engine::render::Sprite> Paint(std::function<void(Texture&)> paint) {
    return TexturePainter::MakeSpritePaintedOnUse(100, 100, std::move(paint));
}

// Looks painted in their content's colour, painted once per colour: a level has many of them in few colours.
class PaintedByColour {
public:
    // The paint function is used only when the colour is new, so for one colour a caller must pass
    // the same drawing each time.
    std::shared_ptr<engine::render::Sprite> Get(Color colour, const std::function<void(Texture&)>& paint) {
        // A linear scan is enough for a few colours. The match is exact on all four channels: a
        // slightly different shade gets a sprite of its own.
        for (auto& [c, sprite] : _painted)
            if (c.r == colour.r && c.g == colour.g && c.b == colour.b && c.a == colour.a) return sprite;
        // Entries are not removed, so a colour that keeps changing would grow the list without
        // end.
        return _painted.emplace_back(colour, Paint(paint)).second;
    }

private:
    std::vector<std::pair<Color, std::shared_ptr<engine::render::Sprite>>> _painted;
};
}  // namespace

std::shared_ptr<engine::render::Sprite> Wall() {
    // Built on the first call only; a change made to the returned sprite shows on every wall.
    static auto s = Paint([](Texture& t) {
        TexturePainter::FillRoundedRect(t, {2, 2, 96, 96}, 14, Color{0.36f, 0.42f, 0.58f, 1});
        // The outer block spans 2 to 98 and this one 12 to 88, which leaves a rim of 10 pixels.
        TexturePainter::FillRoundedRect(t, {12, 12, 76, 76}, 10, Color{0.44f, 0.5f, 0.68f, 1});
    });
    return s;
}

std::shared_ptr<engine::render::Sprite> PortalBlue() {
    static auto s = Paint([](Texture& t) {
        TexturePainter::Ring(t, {50, 50}, 38, 12, Color{0.25f, 0.55f, 1, 1});
    });
    return s;
}

std::shared_ptr<engine::render::Sprite> PortalRed() {
    static auto s = Paint([](Texture& t) {
        // The same numbers as the blue ring, so the two ends differ in colour alone.
        TexturePainter::Ring(t, {50, 50}, 38, 12, Color{1, 0.35f, 0.3f, 1});
    });
    return s;
}

std::shared_ptr<engine::render::Sprite> Ricochet() {
    static auto s = Paint([](Texture& t) {
        TexturePainter::FillRoundedRect(t, {8, 8, 84, 84}, 30, kMagic);
        TexturePainter::Arrow(t, {25, 50}, {78, 50}, 10, 22, 30, Color::White());
    });
    return s;
}

std::shared_ptr<engine::render::Sprite> MovingBlock() {
    static auto s = Paint([](Texture& t) {
        TexturePainter::FillRoundedRect(t, {4, 4, 92, 92}, 10, kWood);
        TexturePainter::FillRoundedRect(t, {16, 16, 68, 68}, 8, kWoodTop);
    });
    return s;
}

std::shared_ptr<engine::render::Sprite> HalfMovingBlock() {
    static auto s = Paint([](Texture& t) {
        // 52 + 44 = 96, the same bottom edge as the full crate, so the two line up when side by
        // side.
        TexturePainter::FillRoundedRect(t, {4, 52, 92, 44}, 8, kWood);
        TexturePainter::FillRoundedRect(t, {14, 62, 72, 24}, 6, kWoodTop);
    });
    return s;
}

std::shared_ptr<engine::render::Sprite> Spikes() {
    static auto s = Paint([](Texture& t) {
        TexturePainter::FillRoundedRect(t, {18, 18, 64, 64}, 8, kSteel);
        TexturePainter::Spikes(t, {18, 0, 64, 18}, 3, kDanger);
        TexturePainter::Spikes(t, {18, 82, 64, 18}, 3, kDanger);
    });
    return s;
}

std::shared_ptr<engine::render::Sprite> HalfSpikes() {
    static auto s = Paint([](Texture& t) {
        TexturePainter::FillRoundedRect(t, {4, 74, 92, 24}, 6, kSteel);
        // The points end at 40 + 34 = 74, where the steel base starts; move one and the other must
        // follow.
        TexturePainter::Spikes(t, {4, 40, 92, 34}, 4, kDanger);
    });
    return s;
}

std::shared_ptr<engine::render::Sprite> SpikesPoints() {
    static auto s = Paint([](Texture& t) { TexturePainter::Spikes(t, {10, 50, 80, 50}, 3, kDanger); });
    return s;
}

std::shared_ptr<engine::render::Sprite> Turret() {
    static auto s = Paint([](Texture& t) {
        TexturePainter::FillRoundedRect(t, {6, 30, 88, 66}, 10, Color{0.25f, 0.27f, 0.32f, 1});
        // The barrel reaches down to 4 + 40 = 44 and the body starts at 30, so they overlap by 14
        // pixels. It is painted second to lie on top.
        TexturePainter::FillRoundedRect(t, {40, 4, 20, 40}, 6, Color{0.95f, 0.55f, 0.15f, 1});
    });
    return s;
}

std::shared_ptr<engine::render::Sprite> Bullet() {
    static auto s = Paint([](Texture& t) {
        TexturePainter::FillCircle(t, {50, 50}, 16, Color{1, 0.45f, 0.1f, 1});
    });
    return s;
}

std::shared_ptr<engine::render::Sprite> Star() {
    static auto s = Paint([](Texture& t) { TexturePainter::Star(t, {50, 52}, 40, 18, 5, kGold); });
    return s;
}

std::shared_ptr<engine::render::Sprite> Berry(Color colour) {
    // This cache is Berry's own: sharing it with Enemy would return a berry for an enemy of the
    // same colour.
    static PaintedByColour painted;
    // The colour is captured by value because the painting may happen after this call has
    // returned.
    return painted.Get(colour, [colour](Texture& t) {
        TexturePainter::FillCircle(t, {50, 56}, 26, colour);
        // The stem ends at 18 + 18 = 36, below the fruit's top at 56 - 26 = 30, so no gap shows
        // between them.
        TexturePainter::FillRoundedRect(t, {46, 18, 8, 18}, 3, Color{0.3f, 0.65f, 0.25f, 1});
    });
}

std::shared_ptr<engine::render::Sprite> Sphere() {
    static auto s = Paint([](Texture& t) {
        TexturePainter::FillCircle(t, {50, 50}, 22, Color{0.3f, 0.85f, 0.4f, 1});
        TexturePainter::FillCircle(t, {42, 42}, 7, Color{0.8f, 1, 0.85f, 1});
    });
    return s;
}

std::shared_ptr<engine::render::Sprite> Finish() {
    static auto s = Paint([](Texture& t) {
        TexturePainter::Ring(t, {50, 50}, 36, 10, Color{0.2f, 0.8f, 0.95f, 1});
        TexturePainter::FillCircle(t, {50, 50}, 14, Color{0.2f, 0.8f, 0.95f, 1});
    });
    return s;
}

std::shared_ptr<engine::render::Sprite> Enemy(Color colour) {
    static PaintedByColour painted;
    return painted.Get(colour, [colour](Texture& t) {
        TexturePainter::FillCircle(t, {50, 54}, 36, colour);
        TexturePainter::FillCircle(t, {38, 46}, 8, Color::White());
        TexturePainter::FillCircle(t, {62, 46}, 8, Color::White());
        // The pupils come after the whites, or they would be covered; they sit one pixel lower
        // than the whites' centres.
        TexturePainter::FillCircle(t, {38, 47}, 4, Color::Black());
        TexturePainter::FillCircle(t, {62, 47}, 4, Color::Black());
    });
}

std::shared_ptr<engine::render::Sprite> Frost() {
    static auto s = Paint([](Texture& t) {
        // The alpha of 0.45 lets the frozen content show through.
        TexturePainter::FillRoundedRect(t, {2, 2, 96, 96}, 14, Color{0.6f, 0.85f, 1, 0.45f});
    });
    return s;
}

engine::render::SpriteRenderer& Show(engine::GameObject& go, std::shared_ptr<engine::render::Sprite> sprite,
                                     int order) {
    // Adds a new renderer on each call and does not look for an existing one; to change a look
    // later, keep the returned reference.
    auto* r = go.AddComponent<engine::render::SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetSortingOrder(order);
    return *r;
}

void Label(engine::GameObject& go) {
    // Only the style is set here; the number itself must be written to this component by other
    // code.
    auto* text = go.AddComponent<engine::render::TextRenderer>();
    text->SetBold(true);
    text->SetFontSize(0.4f);
    text->SetColor(Color::White());
    text->SetAlignment(engine::render::TextAlignment::Center);
    // A label reaches into the cell above, often a wall: it is drawn over the walls and their marks.
    text->SetSortingOrder(20);
}

}  // namespace game::level::sprites

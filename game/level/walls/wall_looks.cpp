// Painted wall looks, grass, the cover's tile and the secret mark.
#include "game/level/walls/wall_looks.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/render/texture_painter.h"

namespace game::level::wall_looks {

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::render::Sprite;
using engine::render::Texture;
using engine::render::TexturePainter;

// Turns mesh and material names into shared sprites and puts them on renderers. A name is reduced
// to open sides or a grass shape, and with the palette choice this forms a cache key. The first
// request for a key makes a sprite whose painting waits until it is used; later requests get the
// same object, so a change to one sprite shows on every wall that uses it. The Apply functions add
// the enabled flag and the tint, which stay per renderer.
constexpr int kCell = 100;  // pixels a cell
// Grass rises above its cell: its texture is taller, and the cell is its lower 100 rows.
constexpr int kGrassRise = 20;

// Every side starts open, so an empty initialiser means a wall standing alone; SidesOf relies on
// this for names it rejects.
struct Sides {
    bool top = true, bottom = true, left = true, right = true;
};

// The open sides a mesh name spells; a name the table does not use is a wall standing alone.
Sides SidesOf(const std::string& mesh) {
    // Needs its own test: the letter loop would stop at the 'C' and report all four sides open.
    if (mesh == "Wall_Closed") return {false, false, false, false};
    const std::string prefix = "Wall_";
    if (mesh.size() <= prefix.size() || mesh.compare(0, prefix.size(), prefix) != 0) return {};
    // From here sides start closed and each letter opens one, in any order: "Wall_TL" opens top
    // and left and leaves bottom and right closed.
    Sides s{false, false, false, false};
    for (size_t i = prefix.size(); i < mesh.size(); ++i) switch (mesh[i]) {
            case 'T':
                s.top = true;
                break;
            case 'B':
                s.bottom = true;
                break;
            case 'L':
                s.left = true;
                break;
            case 'R':
                s.right = true;
                break;
            default:
                // One unknown letter discards the sides already read and gives the all-open
                // result.
                return {};
        }
    return s;
}

struct Palette {
    Color rim, face, light;
    bool cracked = false;
    Color crack;
};

const Palette& PaletteOf(const std::string& material) {
    static const Palette stone{
        {0.3f, 0.35f, 0.5f, 1}, {0.44f, 0.5f, 0.68f, 1}, {0.58f, 0.65f, 0.84f, 1}, false, {}};
    static const Palette secret{{0.34f, 0.22f, 0.4f, 1},
                                {0.56f, 0.4f, 0.62f, 1},
                                {0.74f, 0.58f, 0.8f, 1},
                                true,
                                {0.32f, 0.2f, 0.38f, 1}};
    return material == "WallSecret" ? secret : stone;
}

// A thin straight stroke, as a quad.
void Stroke(Texture& t, Vector2 a, Vector2 b, float width, Color c) {
    Vector2 d = b - a;
    const float length = d.Magnitude();
    // A stroke without length has no direction, and the division by length below would fail.
    if (length <= 0) return;
    // The normal, scaled to half the width, moves both ends to either side. From (28, 30) to (42,
    // 48) at width 3, d is (14, 18), length about 22.8 and n about (-1.18, 0.92).
    const Vector2 n = Vector2{-d.y, d.x} * (width / 2 / length);
    TexturePainter::FillPolygon(t, {a + n, b + n, b - n, a - n}, c);
}

void PaintWall(Texture& t, Sides open, const Palette& p) {
    // On a closed side the shapes run past the edge, so their rounding never shows there.
    constexpr float kBeyond = -30, kEdge = 2, kInset = 12;
    // Insets only the open sides and lets closed ones overrun. With inset 2, left open and right
    // closed, x runs from 2 to 130. The extra argument limits the height only when the top is
    // open.
    auto box = [&](float inset, float extra) {
        const float x0 = open.left ? inset : kBeyond, x1 = open.right ? kCell - inset : kCell - kBeyond;
        const float y0 = open.top ? inset : kBeyond, y1 = open.bottom ? kCell - inset : kCell - kBeyond;
        return Rect{x0, y0, x1 - x0, (open.top ? std::min(y1, y0 + extra) : y1) - y0};
    };
    // Order matters, as each shape covers part of the one before: rim, light band, face, cracks.
    // The huge extra leaves the full height in place.
    TexturePainter::FillRoundedRect(t, box(kEdge, 1e9f), 16, p.rim);
    // The band spans y 2 to 22, but the face painted next starts at 12, so about 10 pixels of
    // light remain visible along the top.
    if (open.top) TexturePainter::FillRoundedRect(t, box(kEdge, kInset + 8), 16, p.light);
    TexturePainter::FillRoundedRect(t, box(kInset, 1e9f), 10, p.face);
    if (p.cracked) {
        Stroke(t, {28, 30}, {42, 48}, 3, p.crack);
        Stroke(t, {42, 48}, {36, 66}, 3, p.crack);
        Stroke(t, {42, 48}, {58, 54}, 2.5f, p.crack);
        Stroke(t, {66, 62}, {74, 78}, 2.5f, p.crack);
    }
}

Color GrassColour(const std::string& material) {
    return material == "GrassSecret" ? Color{0.45f, 0.86f, 0.8f, 1} : Color{0.38f, 0.74f, 0.34f, 1};
}

void PaintGrass(Texture& t, const std::string& mesh, Color c) {
    const float top = kGrassRise;  // the cell's top edge in the texture
    if (mesh == "Grass_Left" || mesh == "Grass_Right") {
        const bool left = mesh == "Grass_Left";
        // Mirrors x for the right side, so one set of coordinates serves both: 9 becomes 91.
        auto x = [left](float v) { return left ? v : kCell - v; };
        for (int i = 0; i < 3; ++i) {
            // Tufts start at y 22, 31 and 40; each is 16 high, so neighbours overlap.
            const float y = top + 2 + i * 9.0f;
            TexturePainter::FillPolygon(t, {{x(0), y}, {x(9), y + 3}, {x(0), y + 16}}, c);
        }
        return;
    }
    TexturePainter::FillRoundedRect(t, {0, top - 2, static_cast<float>(kCell), 12}, 4, c);
    for (int i = 0; i < 7; ++i) {
        const float x = 7 + i * 14.3f;
        // Tall and short blades alternate, with tips at y 2 and 8. Both stay inside the 20 rows
        // above the cell; a blade taller than 20 would be cut off.
        const float height = i % 2 ? 12.0f : 18.0f;
        TexturePainter::FillPolygon(t, {{x - 5, top + 2}, {x + 1, top - height}, {x + 5, top + 2}}, c);
    }
}

template <class Key, class Make>
std::shared_ptr<Sprite> Painted(const Key& key, Make make) {
    // Each instantiation has its own map, so wall keys and grass keys cannot collide.
    static std::map<Key, std::shared_ptr<Sprite>> painted;
    auto it = painted.find(key);
    // The maker runs only on a miss.
    if (it == painted.end()) it = painted.emplace(key, make()).first;
    return it->second;
}

void Apply(const RendererState& state, engine::render::SpriteRenderer* drawn, std::shared_ptr<Sprite> look) {
    if (!drawn) return;
    drawn->SetEnabled(state.enabled);
    // Without a look the renderer keeps its present sprite, while the flag and tint are still
    // updated.
    if (look) drawn->SetSprite(std::move(look));
    drawn->SetColor(state.color);
}

}  // namespace

std::shared_ptr<Sprite> Wall(const std::string& mesh, const std::string& material) {
    const Sides open = SidesOf(mesh);
    const Palette& palette = PaletteOf(material);
    // Whatever changes the painting must be in this key, or a wall would get another's sprite.
    // "Wall_TL" in "WallSecret" gives 1 + 4 + 16 = 21. One bit is enough for two palettes; a third
    // needs more.
    const int key = (open.top ? 1 : 0) | (open.bottom ? 2 : 0) | (open.left ? 4 : 0) | (open.right ? 8 : 0) |
                    (palette.cracked ? 16 : 0);
    return Painted(key, [&] {
        // Painting happens after this function has returned, so sides and palette are captured by
        // value.
        return TexturePainter::MakeSpritePaintedOnUse(
            kCell, kCell, [open, palette](Texture& t) { PaintWall(t, open, palette); });
    });
}

std::shared_ptr<Sprite> Grass(const std::string& mesh, const std::string& material) {
    const Color c = GrassColour(material);
    // Other names all become "Grass_Top", so they share one cached sprite per colour.
    const std::string side = mesh == "Grass_Left" || mesh == "Grass_Right" ? mesh : "Grass_Top";
    return Painted(std::make_pair(side, material == "GrassSecret"), [&] {
        auto sprite = TexturePainter::MakeSpritePaintedOnUse(
            kCell, kCell + kGrassRise, [side, c](Texture& t) { PaintGrass(t, side, c); });
        // The cell's centre: half a cell above the texture's bottom.
        sprite->pivot = {0.5f, 50.0f / (kCell + kGrassRise)};
        return sprite;
    });
}

std::shared_ptr<Texture> CoverTile() {
    static std::shared_ptr<Texture> tile = [] {
        auto t = Texture::Create(kCell, kCell);
        t->PaintOnFirstUse([](Texture& painted) {
            painted.Fill(Color{0.27f, 0.31f, 0.44f, 1});
            const Color pit{0.23f, 0.26f, 0.37f, 1};
            for (auto [x, y, r] : std::vector<std::tuple<float, float, float>>{
                     {22, 30, 4}, {70, 18, 3}, {56, 66, 5}, {16, 80, 3}, {86, 74, 4}, {40, 48, 2}})
                TexturePainter::FillCircle(painted, {x, y}, r, pit);
        });
        return t;
    }();
    return tile;
}

std::shared_ptr<Sprite> SecretMark() {
    static auto sprite = TexturePainter::MakeSpritePaintedOnUse(kCell, kCell, [](Texture& t) {
        const Color glow{1, 0.86f, 0.35f, 1};
        TexturePainter::Ring(t, {50, 50}, 38, 6, glow);
        Stroke(t, {40, 24}, {54, 46}, 5, glow);
        Stroke(t, {54, 46}, {44, 60}, 5, glow);
        Stroke(t, {44, 60}, {58, 78}, 5, glow);
    });
    return sprite;
}

void ApplyWall(const RendererState& state, engine::render::SpriteRenderer* drawn) {
    Apply(state, drawn, state.mesh.empty() ? nullptr : Wall(state.mesh, state.material));
}

void ApplyGrass(const RendererState& state, engine::render::SpriteRenderer* drawn) {
    Apply(state, drawn, state.mesh.empty() ? nullptr : Grass(state.mesh, state.material));
}

void ApplyMark(const RendererState& state, engine::render::SpriteRenderer* drawn) {
    Apply(state, drawn, nullptr);
}

}  // namespace game::level::wall_looks

// Painted panels, buttons, badges and icons.
#include "game/screens/look/screen_art.h"

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/render/texture_painter.h"

namespace game::screens {

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::render::Texture;
using TP = engine::render::TexturePainter;

// Paints the interface sprites in code, in pixel coordinates with y pointing down. Small stroke
// and shape helpers serve a table of named icon painters drawn for a 100 by 100 texture, while
// panels, buttons, discs and sparks bring their own painters as lambdas. Both kinds go through
// Cached, which hands out one shared sprite for equal keys, so changing a returned sprite changes
// it for its other users too. The caches are function statics and drop nothing while the program
// runs.
constexpr float kPi = 3.14159265358979f;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kSlash{0.95f, 0.3f, 0.3f, 1};

// Scales the colour channels and keeps alpha, so a translucent colour stays as translucent. White
// at 0.75 becomes the light grey of the switched-off icons.
Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// A band of a ring between two angles (degrees, clockwise from up, y down).
void Arc(Texture& t, Vector2 o, float radius, float thickness, float from, float to, Color c) {
    // The outline runs along the outer edge and back along the inner one, 25 points each, so that
    // it closes into a band. Radius is the middle of the band: 16 with thickness 6 spans 13 to 19.
    std::vector<Vector2> pts;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / steps) * kPi / 180;
        pts.push_back(
            {o.x + std::sin(a) * (radius + thickness / 2), o.y - std::cos(a) * (radius + thickness / 2)});
    }
    for (int i = steps; i >= 0; --i) {
        const float a = (from + (to - from) * static_cast<float>(i) / steps) * kPi / 180;
        pts.push_back(
            {o.x + std::sin(a) * (radius - thickness / 2), o.y - std::cos(a) * (radius - thickness / 2)});
    }
    TP::FillPolygon(t, pts, c);
}

// A thick straight stroke with square ends.
void Line(Texture& t, Vector2 a, Vector2 b, float width, Color c) {
    Vector2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Coinciding ends have no direction, and the division below would be by zero.
    if (len <= 0) return;
    // The normal scaled to half the width. From (18, 18) to (82, 82) at width 9 it is about (-3.2,
    // 3.2), which puts the corners 4.5 to either side of the line.
    const Vector2 n{-d.y / len * width / 2, d.x / len * width / 2};
    TP::FillPolygon(t, {a + n, b + n, b - n, a - n}, c);
}

void Speaker(Texture& t, Color c) {
    TP::FillPolygon(t, {{14, 38}, {32, 38}, {54, 18}, {54, 82}, {32, 62}, {14, 62}}, c);
}

void Notes(Texture& t, Color c) {
    TP::FillCircle(t, {32, 74}, 12, c);
    TP::FillCircle(t, {70, 66}, 12, c);
    TP::FillRoundedRect(t, {38, 24, 7, 50}, 2, c);
    TP::FillRoundedRect(t, {76, 16, 7, 50}, 2, c);
    // The beam spans both stems, from the left edge of the first at 38 to the right edge of the
    // second at 76 + 7 = 83.
    TP::FillPolygon(t, {{38, 24}, {83, 16}, {83, 28}, {38, 36}}, c);
}

void Phone(Texture& t, Color c) {
    TP::FillRoundedRect(t, {34, 16, 32, 6}, 3, c);
    TP::FillRoundedRect(t, {34, 78, 32, 6}, 3, c);
    TP::FillRoundedRect(t, {34, 16, 6, 68}, 3, c);
    TP::FillRoundedRect(t, {60, 16, 6, 68}, 3, c);
    TP::FillCircle(t, {50, 72}, 3, c);
}

void Slash(Texture& t) {
    Line(t, {18, 18}, {82, 82}, 9, kSlash);
}

// The table is built on the first call and stays put, so the returned reference and the painters
// in it remain valid.
const std::map<std::string, std::function<void(Texture&)>>& Painters() {
    static const std::map<std::string, std::function<void(Texture&)>> painters = {
        {"SoundOn",
         [](Texture& t) {
             Speaker(t, kWhite);
             // Both waves are centred on the mouth of the speaker, whose right edge is at x = 54.
             // The outer one reaches 54 + 30 + 3 = 87.
             Arc(t, {54, 50}, 16, 6, 45, 135, kWhite);
             Arc(t, {54, 50}, 30, 6, 40, 140, kWhite);
         }},
        {"SoundOff",
         [](Texture& t) {
             Speaker(t, Shade(kWhite, 0.75f));
             Line(t, {66, 38}, {88, 62}, 7, kSlash);
             Line(t, {88, 38}, {66, 62}, 7, kSlash);
         }},
        {"MusicOn", [](Texture& t) { Notes(t, kWhite); }},
        {"MusicOff",
         [](Texture& t) {
             Notes(t, Shade(kWhite, 0.75f));
             Slash(t);
         }},
        {"VibrationOn",
         [](Texture& t) {
             Phone(t, kWhite);
             // x is the middle of a bar, hence the shift by half its width of 6. The pairs mirror
             // each other about the phone's centre at 50.
             for (float x : {20.0f, 80.0f}) TP::FillRoundedRect(t, {x - 3, 34, 6, 32}, 3, kWhite);
             for (float x : {8.0f, 92.0f}) TP::FillRoundedRect(t, {x - 3, 40, 6, 20}, 3, kWhite);
         }},
        {"VibrationOff",
         [](Texture& t) {
             Phone(t, Shade(kWhite, 0.75f));
             Slash(t);
         }},
        {"Close",
         [](Texture& t) {
             Line(t, {26, 26}, {74, 74}, 12, kWhite);
             Line(t, {74, 26}, {26, 74}, 12, kWhite);
         }},
        {"Plus",
         [](Texture& t) {
             TP::FillRoundedRect(t, {42, 16, 16, 68}, 5, kWhite);
             TP::FillRoundedRect(t, {16, 42, 68, 16}, 5, kWhite);
         }},
        {"Lock",
         [](Texture& t) {
             // A half ring from left over the top to right. Its ends lie at y = 44, exactly where
             // the body begins.
             Arc(t, {50, 44}, 17, 9, -90, 90, kWhite);
             TP::FillRoundedRect(t, {24, 44, 52, 42}, 8, kWhite);
         }},
        {"Settings",
         [](Texture& t) {
             TP::Ring(t, {50, 50}, 24, 14, kWhite);
             for (int i = 0; i < 8; ++i) {
                 // Eight teeth 45 degrees apart, each running from 28 to 42 out from the centre.
                 const float a = static_cast<float>(i) * kPi / 4;
                 const Vector2 d{std::sin(a), -std::cos(a)};
                 Line(t, Vector2{50, 50} + d * 28, Vector2{50, 50} + d * 42, 13, kWhite);
             }
         }},
        {"Ad",
         [](Texture& t) {
             TP::FillRoundedRect(t, {12, 22, 76, 56}, 10, kWhite);
             TP::FillPolygon(t, {{42, 36}, {64, 50}, {42, 64}}, Color{0.33f, 0.45f, 0.93f, 1});
         }},
        {"Privacy",
         [](Texture& t) {
             TP::FillPolygon(t, {{50, 10}, {84, 22}, {78, 62}, {50, 90}, {22, 62}, {16, 22}}, kWhite);
             Line(t, {34, 50}, {46, 62}, 9, Color{0.24f, 0.7f, 0.4f, 1});
             Line(t, {46, 62}, {68, 38}, 9, Color{0.24f, 0.7f, 0.4f, 1});
         }},
        {"Home",
         [](Texture& t) {
             TP::FillPolygon(t, {{50, 12}, {90, 48}, {78, 48}, {78, 86}, {22, 86}, {22, 48}, {10, 48}},
                             kWhite);
         }},
        {"Play",
         [](Texture& t) {
             TP::FillPolygon(t, {{30, 16}, {84, 50}, {30, 84}}, kWhite);
         }},
        {"Star",
         [](Texture& t) {
             // Five tips around a pentagon, tip up.
             const Vector2 o{50, 54};
             auto at = [&o](float degrees, float radius) {
                 // Taking 90 off makes 0 degrees point up, as y grows downwards: at(0, 46) is (50,
                 // 8).
                 const float a = (degrees - 90) * engine::Mathf::Deg2Rad;
                 return Vector2{o.x + std::cos(a) * radius, o.y + std::sin(a) * radius};
             };
             std::vector<Vector2> inner;
             for (int k = 0; k < 5; ++k) {
                 const float a = 72.0f * static_cast<float>(k);
                 TP::FillPolygon(t, {at(a, 46), at(a + 36, 19), at(a - 36, 19)}, kWhite);
                 // The middle pentagon uses 19.5 where the tips use 19, so the pieces overlap
                 // slightly and no seam shows between them.
                 inner.push_back(at(a + 36, 19.5f));
             }
             TP::FillPolygon(t, inner, kWhite);
         }},
        {"Restart",
         [](Texture& t) {
             // From 40 to 330 degrees the ring leaves a gap of 70 degrees at the top, and the
             // arrowhead is painted there pointing clockwise.
             Arc(t, {50, 52}, 32, 11, 40, 330, kWhite);
             TP::FillPolygon(t, {{50, 4}, {72, 20}, {50, 36}}, kWhite);
         }},
    };
    return painters;
}

// Painted when first drawn: most screens are built long before they show, some never do.
template <class Key>
Sprite Cached(std::map<Key, Sprite>& cache, const Key& key, int size, float borderPixels,
              const std::function<void(Texture&)>& paint) {
    // A hit ignores size, border and painter, so whatever influences the picture must be part of
    // the key.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Sprite s = TP::MakeSpritePaintedOnUse(size, size, paint);
    // The border is set at once although the pixels come later, because UiKit::AddImage reads it
    // to choose between slicing and keeping the aspect.
    s->border = {borderPixels, borderPixels, borderPixels, borderPixels};
    cache.emplace(key, s);
    return s;
}

using ColorKey = std::tuple<float, float, float, float, float, float, float, float, float, float>;

}  // namespace

Sprite ScreenArt::Panel(Color fill, Color borderColor, float radius, float border) {
    static std::map<ColorKey, Sprite> cache;
    // Room for two corners and a little middle to stretch: radius 28 gives 60 pixels, and slices
    // of 29 from each side leave 2 between them.
    const int size = static_cast<int>(std::ceil(radius)) * 2 + 4;
    const ColorKey key{fill.r,        fill.g,        fill.b,        fill.a, borderColor.r,
                       borderColor.g, borderColor.b, borderColor.a, radius, border};
    // Captured by value, since the painter runs after this call has returned.
    return Cached(cache, key, size, radius + 1, [=](Texture& t) {
        const float s = static_cast<float>(size);
        // The border is a full shape under the fill, not an outline, so a translucent fill lets
        // its colour through.
        if (border > 0) TP::FillRoundedRect(t, {0, 0, s, s}, radius, borderColor);
        // The inner radius shrinks by the border to keep the band even round the corners, 28 - 4 =
        // 24, and stops at 0 when the border is wider than the radius.
        TP::FillRoundedRect(t, {border, border, s - 2 * border, s - 2 * border},
                            std::max(0.0f, radius - border), fill);
    });
}

Sprite ScreenArt::ButtonFace(Color face, float radius) {
    static std::map<ColorKey, Sprite> cache;
    const int size = static_cast<int>(std::ceil(radius)) * 2 + 12;
    // Slots without a meaning here are zero; the cache belongs to this method alone, so such a key
    // cannot meet one of a panel.
    const ColorKey key{face.r, face.g, face.b, face.a, 0, 0, 0, 0, radius, 0};
    return Cached(cache, key, size, radius + 6, [=](Texture& t) {
        const float s = static_cast<float>(size);
        // The lip goes down first and the face covers all but its lowest 8 pixels. At radius 26
        // the size is 64, the face ends at 56 and the lip shows from there down.
        TP::FillRoundedRect(t, {0, 6, s, s - 6}, radius, Shade(face, 0.62f));
        TP::FillRoundedRect(t, {0, 0, s, s - 8}, radius, face);
        TP::FillRoundedRect(t, {6, 4, s - 12, (s - 8) * 0.42f}, radius * 0.8f, Color{1, 1, 1, 0.12f});
    });
}

Sprite ScreenArt::Disc(Color fill, Color ring) {
    static std::map<ColorKey, Sprite> cache;
    const ColorKey key{fill.r, fill.g, fill.b, fill.a, ring.r, ring.g, ring.b, ring.a, 0, 0};
    // A zero border marks the sprite as not sliced. Radii 31 and 27 leave a ring 4 pixels wide.
    return Cached(cache, key, 64, 0, [=](Texture& t) {
        TP::FillCircle(t, {32, 32}, 31, ring);
        TP::FillCircle(t, {32, 32}, 27, fill);
    });
}

Sprite ScreenArt::Spark(Color c) {
    static std::map<ColorKey, Sprite> cache;
    const ColorKey key{c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 0};
    return Cached(cache, key, 32, 0, [=](Texture& t) {
        // Six discs with radii from 16 down to 3.5, each at a quarter of the alpha, pile up
        // towards the middle, which is what makes the edge soft.
        for (int i = 0; i < 6; ++i)
            TP::FillCircle(t, {16, 16}, 16 - static_cast<float>(i) * 2.5f, Color{c.r, c.g, c.b, c.a * 0.25f});
    });
}

Sprite ScreenArt::Icon(const std::string& name) {
    static std::map<std::string, Sprite> cache;
    auto painter = Painters().find(name);
    // An unknown name leaves before the cache is touched. MakeButton treats the null as having no
    // icon.
    if (painter == Painters().end()) return nullptr;
    return Cached(cache, name, 100, 0, painter->second);
}

std::vector<std::string> ScreenArt::IconNames() {
    std::vector<std::string> names;
    // The names come in the map's sorted order, not in the order of the table.
    for (const auto& [name, paint] : Painters()) names.push_back(name);
    return names;
}

}  // namespace game::screens

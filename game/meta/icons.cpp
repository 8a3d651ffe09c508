// Painted icons.
#include "game/meta/icons.h"

#include <functional>
#include <map>

#include "engine/render/texture_painter.h"

namespace game::meta {

namespace {

using engine::Color;
using engine::render::Texture;
using TP = engine::render::TexturePainter;
using Painter = std::function<void(Texture&, bool gray)>;

// Paints icons by name from a static table of painters, each drawing on a 100 by 100 texture in
// colour or, for the Gray names, in grey. Find strips the suffix, looks up the painter and caches
// a sprite that runs it later; Names lists both forms of each table entry. The cache is a static
// map without a lock, so Find must be called from one thread at a time.
Color Tint(Color c, bool gray) {
    if (!gray) return c;
    // Weighted by how bright each channel looks to the eye: {1, 0.8, 0.2} gives 0.3 + 0.472 +
    // 0.022 = 0.794 for all three channels. Alpha is kept.
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {l, l, l, c.a};
}

const std::map<std::string, Painter>& Painters() {
    // Sprites hold raw pointers to the painters in this map, so it is built once and its entries
    // must never be removed or replaced.
    static const std::map<std::string, Painter> painters = {
        {"Gold",
         [](Texture& t, bool g) {
             TP::FillCircle(t, {50, 50}, 40, Tint({1, 0.8f, 0.2f, 1}, g));
             TP::Ring(t, {50, 50}, 40, 7, Tint({0.8f, 0.55f, 0.1f, 1}, g));
         }},
        {"Keys",
         [](Texture& t, bool g) {
             const Color c = Tint({0.95f, 0.75f, 0.3f, 1}, g);
             TP::Ring(t, {32, 50}, 20, 9, c);
             TP::FillRoundedRect(t, {48, 45, 42, 10}, 3, c);
             TP::FillRoundedRect(t, {76, 55, 8, 16}, 2, c);
         }},
        {"Shild",
         [](Texture& t, bool g) {
             TP::FillPolygon(t, {{50, 8}, {88, 22}, {80, 66}, {50, 92}, {20, 66}, {12, 22}},
                             Tint({0.3f, 0.75f, 1, 1}, g));
         }},
        {"Freeze",
         [](Texture& t, bool g) {
             TP::Star(t, {50, 50}, 44, 12, 6, Tint({0.7f, 0.92f, 1, 1}, g));
         }},
        {"Power",
         [](Texture& t, bool g) {
             TP::FillPolygon(t, {{58, 6}, {22, 56}, {46, 56}, {38, 94}, {78, 40}, {54, 40}},
                             Tint({1, 0.55f, 0.15f, 1}, g));
         }},
        {"Secret",
         [](Texture& t, bool g) {
             TP::Ring(t, {42, 42}, 28, 9, Tint({0.62f, 0.45f, 0.95f, 1}, g));
             TP::Arrow(t, {60, 60}, {88, 88}, 12, 4, 12, Tint({0.62f, 0.45f, 0.95f, 1}, g));
         }},
        {"Coins",
         [](Texture& t, bool g) {
             TP::FillCircle(t, {36, 60}, 24, Tint({0.3f, 0.85f, 0.4f, 1}, g));
             TP::FillCircle(t, {62, 40}, 26, Tint({1, 0.8f, 0.2f, 1}, g));
         }},
    };
    return painters;
}

constexpr const char* kGray = "Gray";

}  // namespace

Icon Icons::Find(const std::string& name) {
    static std::map<std::string, Icon> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string suffix = kGray;
    // The name must be longer than the suffix, so "Gray" alone is looked up as it stands.
    // "KeysGray" has 8 characters and is cut to its first 4, "Keys".
    const bool gray = name.size() > suffix.size() && name.ends_with(suffix);
    auto painter = Painters().find(gray ? name.substr(0, name.size() - suffix.size()) : name);
    // Misses are not cached, so an unknown name is searched for again on each call.
    if (painter == Painters().end()) return nullptr;
    // Painted when first drawn; the painter lives in the static table.
    Icon icon = TP::MakeSpritePaintedOnUse(
        100, 100, [paint = &painter->second, gray](Texture& t) { (*paint)(t, gray); });
    // Keyed by the full name, so "Gold" and "GoldGray" are separate sprites, while repeated calls
    // with one name share a sprite.
    cache.emplace(name, icon);
    return icon;
}

std::vector<std::string> Icons::Names() {
    std::vector<std::string> names;
    for (const auto& [name, painter] : Painters()) {
        names.push_back(name);
        names.push_back(name + kGray);
    }
    return names;
}

}  // namespace game::meta

// Shapes as signed distances: each pixel's coverage is how far its centre lies inside the edge.
#include "engine/render/texture_painter.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

// Runs sdf over the pixels of the bounds and blends c by the coverage of each pixel centre.
template <class F>
void Paint(Texture& t, float x0, float y0, float x1, float y1, Color c, F&& sdf) {
    // Saturating conversions: bounds far outside the texture (or not numbers) must not overflow an int.
    int ix0 = std::max(0, Mathf::FloorToInt(x0 - 1)), iy0 = std::max(0, Mathf::FloorToInt(y0 - 1));
    // The bounds are widened by a pixel for the soft edge, then cut to the texture; a shape wholly
    // outside leaves the range empty and nothing is drawn.
    int ix1 = std::min(t.Width() - 1, Mathf::CeilToInt(x1 + 1));
    int iy1 = std::min(t.Height() - 1, Mathf::CeilToInt(y1 + 1));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            float d = sdf(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Coverage falls from 1 at half a pixel inside the edge to 0 at half a pixel outside;
            // a centre exactly on the edge (d = 0) gets 0.5.
            float coverage = Mathf::Clamp01(0.5f - d);
            if (coverage > 0) t.BlendPixel(x, y, c, coverage);
        }
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float len2 = ab.SqrMagnitude();
    // k is the nearest point's place along the segment, held to its ends: from (0, 0) to (10, 0),
    // the point (12, 0) gives 1.2, cut to 1, and so a distance of 2. A segment of no length counts
    // as the point a.
    float k = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(ap, ab) / len2) : 0.0f;
    return (ap - ab * k).Magnitude();
}

// The size comes from the nearest edge and the sign from counting the edges crossed by a ray
// towards +x, so the winding doesn't matter. pts must not be empty, since size() - 1 would wrap;
// FillPolygon turns away fewer than three points.
float PolygonSdf(Vector2 p, const std::vector<Vector2>& pts) {
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
        const Vector2 &a = pts[i], &b = pts[j];
        // The one-sided comparison counts a vertex shared by two edges once when the ray passes
        // through it, and it skips horizontal edges, which keeps the division from having a zero
        // divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? -d : d;
}

}  // namespace

void TexturePainter::FillRoundedRect(Texture& t, Rect r, float radius, Color c) {
    radius = Mathf::Clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    Vector2 center = r.Center();
    // Half the size of the rectangle left after taking the radius off each side; the distance to
    // it, less the radius, gives the rounded outline.
    Vector2 half{r.width * 0.5f - radius, r.height * 0.5f - radius};
    Paint(t, r.XMin(), r.YMin(), r.XMax(), r.YMax(), c, [&](Vector2 p) {
        float qx = std::fabs(p.x - center.x) - half.x, qy = std::fabs(p.y - center.y) - half.y;
        float outside = Vector2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Magnitude();
        // Outside the inner box the first term counts, inside it the second. For a 20 by 10
        // rectangle with radius 2, half is (8, 3) and the centre gives 0 - 3 - 2 = -5, its
        // distance to the nearest side.
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    });
}

void TexturePainter::FillCircle(Texture& t, Vector2 o, float radius, Color c) {
    Paint(t, o.x - radius, o.y - radius, o.x + radius, o.y + radius, c,
          [&](Vector2 p) { return (p - o).Magnitude() - radius; });
}

void TexturePainter::Ring(Texture& t, Vector2 o, float radius, float thickness, Color c) {
    float half = thickness * 0.5f;
    // The band reaches half the thickness to either side of the radius: radius 10 and thickness 4
    // cover 8 to 12, so the bounds must grow by half as well.
    Paint(t, o.x - radius - half, o.y - radius - half, o.x + radius + half, o.y + radius + half, c,
          [&](Vector2 p) { return std::fabs((p - o).Magnitude() - radius) - half; });
}

void TexturePainter::Star(Texture& t, Vector2 o, float outer, float inner, int points, Color c,
                          float rotation) {
    points = std::max(3, points);
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        // Tips and notches alternate every 180 / points degrees, 36 for a five-pointed star. With
        // y down, subtracting the cosine puts angle 0 at the top and makes growing angles turn
        // clockwise.
        float a = (rotation + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * Mathf::Deg2Rad;
        pts.push_back({o.x + std::sin(a) * r, o.y - std::cos(a) * r});
    }
    FillPolygon(t, pts, c);
}

void TexturePainter::Spikes(Texture& t, Rect r, int count, Color c) {
    count = std::max(1, count);
    float w = r.width / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        float x = r.XMin() + w * static_cast<float>(i);
        // YMax is the bottom edge because y points down. Neighbours share a base corner: a width
        // of 30 with 3 spikes puts the tips at 5, 15 and 25 from the left.
        FillPolygon(t, {{x, r.YMax()}, {x + w * 0.5f, r.YMin()}, {x + w, r.YMax()}}, c);
    }
}

void TexturePainter::Arrow(Texture& t, Vector2 from, Vector2 to, float shaftWidth, float headLength,
                           float headWidth, Color c) {
    Vector2 d = to - from;
    float len = d.Magnitude();
    if (len <= 0) return;
    Vector2 u = d / len, n{-u.y, u.x};
    // A head longer than the arrow is cut to its length; the neck then falls on the start and the
    // shaft vanishes instead of pointing backwards.
    headLength = std::min(headLength, len);
    Vector2 neck = to - u * headLength;
    float hs = shaftWidth * 0.5f, hh = headWidth * 0.5f;
    // Shaft and head are one outline, so a translucent colour isn't blended twice where they meet.
    FillPolygon(
        t, {from + n * hs, neck + n * hs, neck + n * hh, to, neck - n * hh, neck - n * hs, from - n * hs}, c);
}

void TexturePainter::FillPolygon(Texture& t, const std::vector<Vector2>& pts, Color c) {
    if (pts.size() < 3) return;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Paint(t, x0, y0, x1, y1, c, [&](Vector2 p) { return PolygonSdf(p, pts); });
}

std::shared_ptr<Sprite> TexturePainter::MakeSprite(int width, int height,
                                                   const std::function<void(Texture&)>& paint,
                                                   float pixelsPerUnit) {
    auto tex = Texture::Create(width, height);
    if (paint) paint(*tex);
    return Sprite::Create(std::move(tex), pixelsPerUnit);
}

std::shared_ptr<Sprite> TexturePainter::MakeSpritePaintedOnUse(int width, int height,
                                                               std::function<void(Texture&)> paint,
                                                               float pixelsPerUnit) {
    auto tex = Texture::Create(width, height);
    if (paint) tex->PaintOnFirstUse(std::move(paint));
    // Sprite::Create reads just the width and height, not the pixels, so making the sprite doesn't
    // set off the painter.
    return Sprite::Create(std::move(tex), pixelsPerUnit);
}

}  // namespace engine::render

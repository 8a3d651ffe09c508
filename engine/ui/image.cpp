// Image geometry: a quad, a quad cut along one axis, or a fan cut out of the rectangle for radial fills.
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_node.h"

namespace engine::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

// Maps points of the drawn rectangle (element-local) to screen positions and texture coordinates.
struct Mapper {
    const Transform& transform;
    Rect rect;  // element-local rectangle the whole sprite covers
    const render::Sprite* sprite;
    Color color;

    render::DrawVertex operator()(Vector2 local) const {
        Vector3 w = transform.TransformPoint({local.x, local.y, 0});
        Vector2 uv{};
        if (sprite && sprite->texture) {
            float fx = rect.width != 0 ? (local.x - rect.x) / rect.width : 0;
            float fy = rect.height != 0 ? (local.y - rect.y) / rect.height : 0;
            float tw = static_cast<float>(sprite->texture->Width()),
                  th = static_cast<float>(sprite->texture->Height());
            const Rect& sr = sprite->rect;
            // Sprite rectangles count rows from the top; fy counts from the bottom.
            uv = {(sr.x + fx * sr.width) / tw, (sr.y + (1 - fy) * sr.height) / th};
        }
        return {{w.x, w.y}, color, uv};
    }
};

void EmitQuad(const Mapper& m, Rect r, render::DrawList& out) {
    if (r.width <= 0 || r.height <= 0) return;
    render::DrawVertex v[4] = {m({r.XMin(), r.YMin()}), m({r.XMin(), r.YMax()}), m({r.XMax(), r.YMax()}),
                               m({r.XMax(), r.YMin()})};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    out.AddTriangles(m.sprite ? m.sprite->texture : nullptr, v, 4, kQuad, 6);
}

// A point of the square [-1, 1]² boundary in the direction of the angle (degrees).
Vector2 SquarePoint(float degrees) {
    float a = degrees * kPi / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    float k = std::max(std::fabs(c), std::fabs(s));
    return {c / k, s / k};
}

// A fan from the centre over the part of the rectangle swept from the origin's side. The sweep is cut in
// the square the rectangle stretches from, so one eighth always ends on a corner whatever the shape.
void EmitRadial(const Mapper& m, Rect r, float amount, int origin, bool clockwise, render::DrawList& out) {
    if (r.width <= 0 || r.height <= 0 || amount <= 0) return;
    static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[std::clamp(origin, 0, 3)];
    float dir = clockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    std::vector<Vector2> rim{SquarePoint(start)};
    // Corners passed by the sweep, in sweep order.
    std::vector<std::pair<float, Vector2>> corners;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float rel = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
        if (rel > 0 && rel < sweep) corners.push_back({rel, SquarePoint(corner)});
    }
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& c : corners) rim.push_back(c.second);
    rim.push_back(SquarePoint(start + dir * sweep));
    Vector2 center = r.Center();
    auto toLocal = [&](Vector2 q) {
        return Vector2{center.x + q.x * r.width * 0.5f, center.y + q.y * r.height * 0.5f};
    };
    std::vector<render::DrawVertex> v{m(center)};
    for (Vector2 q : rim) v.push_back(m(toLocal(q)));
    std::vector<int> idx;
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    out.AddTriangles(m.sprite ? m.sprite->texture : nullptr, v.data(), v.size(), idx.data(), idx.size());
}

// Nine quads: fixed corners and edges, a stretched middle.
void EmitSliced(const Transform& t, Rect r, const render::Sprite& sprite, float scale, Color color,
                render::DrawList& out) {
    if (r.width <= 0 || r.height <= 0) return;
    const auto& b = sprite.border;
    float l = b.left * scale, rt = b.right * scale, bt = b.bottom * scale, tp = b.top * scale;
    // A rectangle smaller than its borders shrinks them alike.
    if (l + rt > r.width) {
        const float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (bt + tp > r.height) {
        const float k = r.height / (bt + tp);
        bt *= k;
        tp *= k;
    }
    const float xs[4] = {r.XMin(), r.XMin() + l, r.XMax() - rt, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + bt, r.YMax() - tp, r.YMax()};
    const float tw = static_cast<float>(sprite.texture->Width()),
                th = static_cast<float>(sprite.texture->Height());
    const Rect& sr = sprite.rect;
    // Texture rows count from the top: the bottom edge of the image is the sprite rectangle's last row.
    const float us[4] = {sr.x / tw, (sr.x + b.left) / tw, (sr.x + sr.width - b.right) / tw,
                         (sr.x + sr.width) / tw};
    const float vs[4] = {(sr.y + sr.height) / th, (sr.y + sr.height - b.bottom) / th, (sr.y + b.top) / th,
                         sr.y / th};
    render::DrawVertex v[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const Vector3 w = t.TransformPoint({xs[i], ys[j], 0});
            v[j * 4 + i] = {{w.x, w.y}, color, {us[i], vs[j]}};
        }
    int idx[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int a = j * 4 + i;
            for (int k : {a, a + 4, a + 5, a, a + 5, a + 1}) idx[n++] = k;
        }
    out.AddTriangles(sprite.texture, v, 16, idx, 54);
}

}  // namespace

void Image::SetFillAmount(float amount) {
    _fillAmount = amount >= 0 ? std::min(amount, 1.0f) : 0.0f;  // NaN counts as 0
}

void Image::Emit(const GraphicContext& ctx, render::DrawList& out) const {
    Rect r = Node().LocalRect();
    const render::Sprite* sprite = _sprite && _sprite->texture ? _sprite.get() : nullptr;
    if (_preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 && r.width > 0 &&
        r.height > 0) {
        float aspect = sprite->rect.width / sprite->rect.height;
        Vector2 c = r.Center();
        float w = r.width, h = r.height;
        if (w / h > aspect)
            w = h * aspect;
        else
            h = w / aspect;
        r = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    }
    if (_type == Type::Sliced && sprite) {
        EmitSliced(GetTransform(), r, *sprite, _borderScale, DrawColor(ctx), out);
        return;
    }
    Mapper m{GetTransform(), r, sprite, DrawColor(ctx)};
    if (_type != Type::Filled) {
        EmitQuad(m, r, out);
        return;
    }
    float a = _fillAmount;
    switch (_fillMethod) {
        case FillMethod::Horizontal: {
            float w = r.width * a;
            EmitQuad(m, {_fillOrigin == Right ? r.XMax() - w : r.x, r.y, w, r.height}, out);
            break;
        }
        case FillMethod::Vertical: {
            float h = r.height * a;
            EmitQuad(m, {r.x, _fillOrigin == Top ? r.YMax() - h : r.y, r.width, h}, out);
            break;
        }
        case FillMethod::Radial360:
            EmitRadial(m, r, a, _fillOrigin, _fillClockwise, out);
            break;
    }
}

}  // namespace engine::ui

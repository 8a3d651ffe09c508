// Text layout in its rectangle: lines broken to fit, the font shrunk to fit, lines placed and turned.
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/render/text_metrics.h"
#include "engine/ui/rect_node.h"

namespace engine::ui {

namespace {

// Turns a label's text into placed, drawn lines. Emit takes the lines and font size from
// ComputeLayout, which works in the element's units, and converts them to world positions and
// pixel sizes. ComputeLayout answers from its cache while the inputs are equal; otherwise it runs
// LayoutAt at the full size and, for best fit, at trial sizes. LayoutAt splits at newlines, then
// at spaces, then inside words too wide for a line. The cache is written from a const method, so
// even a const call changes the object.
constexpr float kPi = 3.14159265358979f;

// Widths in the element's units: measured at the drawn pixel size, then back.
struct Measure {
    // Must not be zero, since measured widths are divided by it. At 0.5, size 40 is measured at 20
    // pixels and a 90 pixel result comes back as 180 units.
    float pixelScale;
    bool bold;
    render::IRenderBackend& backend = render::RenderSystem::Current().Backend();
    float operator()(const std::string& s, float size) const {
        return backend.MeasureText(s, size * pixelScale, bold).x / pixelScale;
    }
};

size_t CodePointLength(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells the length: 0xC3 shifted right by 5 is 6, so two bytes. A stray byte
    // counts as one, so the caller's loop still advances.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the string must not reach past it.
    return std::min(n, s.size() - i);
}

// Splits a word wider than the width between letters (at least one letter a line).
void BreakWord(const std::string& word, float width, float size, const Measure& measure,
               std::vector<std::string>& lines) {
    std::string line;
    for (size_t i = 0; i < word.size();) {
        const size_t n = CodePointLength(word, i);
        std::string next = line + word.substr(i, n);
        // The first letter is taken whatever its width; otherwise a very narrow rectangle would
        // yield an empty line first.
        if (!line.empty() && measure(next, size) > width) {
            lines.push_back(line);
            next = word.substr(i, n);
        }
        line = std::move(next);
        i += n;
    }
    lines.push_back(line);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        parts.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        // Text ending in a newline gives a last empty part, and empty text gives one, so the
        // result is never empty.
        if (nl == std::string::npos) return parts;
        start = nl + 1;
    }
}

}  // namespace

Text::Layout Text::LayoutAt(float size, float width, float pixelScale) const {
    Layout l;
    l.fontSize = size;
    Measure measure{pixelScale, _bold};
    for (const std::string& paragraph : SplitLines(_text)) {
        if (!_wrap) {
            l.lines.push_back(paragraph);
            continue;
        }
        std::string line;
        size_t start = 0;
        // With no space left, start becomes size + 1 and ends the loop. For "a b" it goes 0, 2, 4.
        while (start <= paragraph.size()) {
            size_t space = paragraph.find(' ', start);
            if (space == std::string::npos) space = paragraph.size();
            const std::string word = paragraph.substr(start, space - start);
            start = space + 1;
            // Runs of spaces give empty words, so they collapse to one space when wrapping.
            if (word.empty()) continue;
            const std::string joined = line.empty() ? word : line + " " + word;
            if (measure(joined, size) <= width) {
                line = joined;
                continue;
            }
            if (!line.empty()) l.lines.push_back(line);
            line.clear();
            if (measure(word, size) <= width) {
                line = word;
                continue;
            }
            BreakWord(word, width, size, measure, l.lines);
            // The last piece is reopened as the current line, so that following words can still
            // join it. BreakWord adds at least one line, so back() is valid.
            line = l.lines.back();
            l.lines.pop_back();
        }
        // Added even when empty: a blank paragraph keeps its height.
        l.lines.push_back(line);
    }
    for (const std::string& line : l.lines) l.width = std::max(l.width, measure(line, size));
    l.height = static_cast<float>(l.lines.size()) * size * render::TextMetrics::kLineHeight * _lineSpacing;
    return l;
}

Text::Layout Text::ComputeLayout() const {
    const Rect r = Node().LocalRect();
    // A mirrored element has a negative scale, but text size needs its magnitude.
    const float scale = std::fabs(GetTransform().LossyScale().y);
    // Holds what the layout depends on. A new setting that affects it must be added here and to
    // operator==, or an outdated layout is returned. Alignment is absent because it matters only
    // in Emit.
    Cached key{_text, _fontSize, _minFontSize, _lineSpacing, r.width, r.height,
               scale, _bold,     _wrap,        _bestFit,     {}};
    if (key == _cache) return _cache.layout;
    Layout layout;
    // Otherwise the layout stays without lines and with size 0, which Emit draws as nothing.
    if (!_text.empty() && scale > 0 && _fontSize > 0) {
        auto fits = [&](const Layout& l) {
            return l.width <= r.width + 0.01f && l.height <= r.height + 0.01f;
        };
        layout = LayoutAt(_fontSize, r.width, scale);
        if (_bestFit && !fits(layout)) {
            // The largest size that fits, to a hundredth of the range; the smallest when none does.
            float lo = std::min(_minFontSize, _fontSize), hi = _fontSize;
            Layout best = LayoutAt(lo, r.width, scale);
            if (fits(best))
                for (int i = 0; i < 12; ++i) {
                    // lo fits and hi does not, throughout. From 12 to 40 the first try is 26, and
                    // twelve halvings narrow the range of 28 to about 0.007.
                    const float mid = (lo + hi) * 0.5f;
                    Layout l = LayoutAt(mid, r.width, scale);
                    if (fits(l)) {
                        lo = mid;
                        best = std::move(l);
                    } else {
                        hi = mid;
                    }
                }
            layout = std::move(best);
        }
        layout.fits = fits(layout);
    }
    key.layout = layout;
    _cache = std::move(key);
    return layout;
}

void Text::Emit(const GraphicContext& ctx, render::DrawList& out) const {
    if (_text.empty()) return;
    const Layout layout = ComputeLayout();
    if (layout.lines.empty() || !(layout.fontSize > 0)) return;
    const Rect r = Node().LocalRect();
    float x = r.Center().x;
    if (_alignment == render::TextAlignment::Left) x = r.XMin();
    if (_alignment == render::TextAlignment::Right) x = r.XMax();
    const Transform& t = GetTransform();
    const float pixelSize = layout.fontSize * std::fabs(t.LossyScale().y);
    const Vector3 across = t.TransformDirection({1, 0, 0});
    const float degrees = std::atan2(across.y, across.x) * 180.0f / kPi;
    const float step = layout.fontSize * render::TextMetrics::kLineHeight * _lineSpacing;
    // Lines are centred as a block: three lines with step 10 sit at +10, 0 and -10 from the
    // centre.
    const float firstY = r.Center().y + step * static_cast<float>(layout.lines.size() - 1) * 0.5f;
    const Color color = DrawColor(ctx);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // Skipped for drawing, yet its index still counts, so the gap remains.
        if (layout.lines[i].empty()) continue;
        const Vector3 p = t.TransformPoint({x, firstY - step * static_cast<float>(i), 0});
        out.AddText(layout.lines[i], {p.x, p.y}, pixelSize, color, _alignment, _bold,
                    std::fabs(degrees) < 1e-3f ? 0 : degrees);
    }
}

}  // namespace engine::ui

// An interface label: text in the element's rectangle, on one line or wrapped, shrunk to fit when asked.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine::ui {

// Drawn through the render backend's text path: the lines are centred vertically in the rectangle and
// placed by the alignment horizontally. The font size is in the element's units (reference units under
// a canvas), so it scales with the canvas and the element's transform; a turned transform turns the
// text with it. Lengths are measured by the render backend, so a wrapped or fitted label keeps inside
// its rectangle with the font that draws it.
class Text : public Graphic {
public:
    // The lines and font size the text is drawn with, in the element's units.
    struct Layout {
        float fontSize = 0;
        std::vector<std::string> lines;
        float width = 0;   // of the widest line
        float height = 0;  // of all lines
        bool fits = true;  // inside the rectangle
    };

    const std::string& GetText() const { return _text; }
    void SetText(std::string t) { _text = std::move(t); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float s) { _fontSize = s; }
    render::TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(render::TextAlignment a) { _alignment = a; }
    bool Bold() const { return _bold; }
    void SetBold(bool b) { _bold = b; }
    // Breaks lines at spaces (and always at '\n') to fit the width; a word wider than the rectangle is
    // broken between letters. Off: one line per '\n'-separated part.
    bool Wrap() const { return _wrap; }
    void SetWrap(bool on) { _wrap = on; }
    // Draws the text smaller when it does not fit the rectangle at FontSize, down to MinFontSize.
    bool BestFit() const { return _bestFit; }
    float MinFontSize() const { return _minFontSize; }
    void SetBestFit(bool on, float minFontSize = 12) {
        _bestFit = on;
        _minFontSize = minFontSize;
    }
    // Distance of lines as a multiple of the font's line height.
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s) { _lineSpacing = s; }

    // How the text is laid out in the rectangle at the current scale of the element.
    Layout ComputeLayout() const;

    void Emit(const GraphicContext& ctx, render::DrawList& out) const override;

private:
    Layout LayoutAt(float size, float width, float pixelScale) const;

    std::string _text;
    float _fontSize = 40;
    render::TextAlignment _alignment = render::TextAlignment::Center;
    bool _bold = false;
    bool _wrap = false;
    bool _bestFit = false;
    float _minFontSize = 12;
    float _lineSpacing = 1;

    // The last layout and what it was made for: measuring is the costly part.
    struct Cached {
        std::string text;
        float fontSize = -1, minFontSize = 0, lineSpacing = 0, width = -1, height = -1, scale = -1;
        bool bold = false, wrap = false, bestFit = false;
        Layout layout;
        bool operator==(const Cached& o) const {
            return text == o.text && fontSize == o.fontSize && minFontSize == o.minFontSize &&
                   lineSpacing == o.lineSpacing && width == o.width && height == o.height &&
                   scale == o.scale && bold == o.bold && wrap == o.wrap && bestFit == o.bestFit;
        }
    };
    mutable Cached _cache;
};

}  // namespace engine::ui
